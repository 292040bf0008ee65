#include "engine/DesignCalculation.h"
#include "engine/DesignRecord.h"
#include "tests/ui/ResultsTestSupport.h"
#include "tests/ui/ShowModally.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/ResultsWarmUp.h"
#include "ui/uMirdex_Main.h"
#include "ui/uMirdex_Results.h"

#include <QApplication>
#include <QBackingStore>
#include <QPlatformSurfaceEvent>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct TSeen {
    QImage screen;
    QPoint place;
    QString focus;
};

// A showing as the user gets it: what the window's backing store put on the screen (not
// a fresh drawing of it), where, and which control has the focus.
TSeen Showing(TfResults& window)
{
    TSeen seen;
    ShowModally(window, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        seen.screen = window.screen()->grabWindow(window.winId()).toImage();
        seen.place = window.frameGeometry().topLeft();
        seen.focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        PressKey(Qt::Key_Escape);
    });
    return seen;
}

// Counts the native surfaces the window gets while it is hidden.
class THiddenSurfaces final : public QObject {
public:
    explicit THiddenSurfaces(QWidget& window) : window_(window) { window.installEventFilter(this); }
    int Count() const { return count_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ && event->type() == QEvent::PlatformSurface
            && static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType()
                   == QPlatformSurfaceEvent::SurfaceCreated
            && !window_.isVisible())
            ++count_;
        return false;
    }

private:
    QWidget& window_;
    int count_ = 0;
};

// Warmed up or not, a window's showing is the same as a fresh window's first one: the same pixels
// on the screen, at the same place, with the focus on «Просмотр», whichever design it was warmed
// up with, and also when it was shown before and warmed up again after closing, as the program
// does, with the design it showed.
TEST(ResultsWarmUp, AWarmedUpWindowOpensAsAFreshOneWouldHaveOpened)
{
    const TMainWindowStandIn main;
    struct Case {
        const char* name;
        TDesignInput likely;
        TDesignInput shown;
        bool shownBefore;  // `likely` shown and closed before the warm-up
    };
    const Case cases[] = {
        {"TheDesignItWasWarmedUpWith", DefaultInput, DefaultInput, false},
        {"AnotherDesign", DefaultInput, LongTableInput, false},
        {"WarmedUpWithMoreRowsThanShown", LongTableInput, DefaultInput, false},
        {"WarmedUpWithATooLargeValue", {140, 1300, 400, 25, 0.8, 0, true}, DefaultInput, false},
        {"WarmedUpAgainAfterAShowing", DefaultInput, DefaultInput, true},
        {"WarmedUpAgainWithMoreRowsThanShownNext", LongTableInput, DefaultInput, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TDesignInput likelyInput = test.likely;
        TDesignResult likely{};
        CalculateDesign(likelyInput, likely);
        TfResults warmed;
        if (test.shownBefore) {
            DesignResult = likely;
            Showing(warmed);
        }
        {
            // A window shown and closed has lost its surface; the warm-up gives it a new one.
            const THiddenSurfaces surfaces(warmed);
            WarmUpResultsWindow(warmed, likely);
            EXPECT_EQ(surfaces.Count(), 1);
        }
        ASSERT_NE(warmed.backingStore(), nullptr);
        EXPECT_EQ(warmed.backingStore()->size(), warmed.size());
        EXPECT_FALSE(warmed.isVisible());

        Calculate(test.shown);
        TfResults plain;
        const TSeen expected = Showing(plain);
        const TSeen seen = Showing(warmed);
        ASSERT_FALSE(expected.screen.isNull());
        EXPECT_EQ(seen.screen.size(), expected.screen.size());
        EXPECT_TRUE(seen.screen == expected.screen);
        EXPECT_EQ(seen.place, expected.place);
        EXPECT_EQ(seen.focus, QStringLiteral("cView"));
    }
}

// The program warms the window up once the main window stands painted and again after each
// closing, which takes the window's surface with it, and shows nothing.
TEST(ResultsWarmUp, WhenIdleAfterTheMainWindowsFirstPaintAndAfterEachClosingShowingNothing)
{
    TfMirdex main;
    TfResults results(&main);
    const THiddenSurfaces surfaces(results);
    WarmUpResultsWindowWhenIdle(main, results);
    QCoreApplication::processEvents();
    EXPECT_EQ(surfaces.Count(), 0) << "warmed up before the main window stood painted";

    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    EXPECT_TRUE(QTest::qWaitFor([&] { return surfaces.Count() == 1; }));
    EXPECT_NE(results.backingStore(), nullptr);
    EXPECT_FALSE(AnyWindowVisibleBut(main));

    Calculate(LongTableInput);
    for (int closing = 1; closing <= 2; ++closing) {
        ShowModally(results, [] { PressKey(Qt::Key_Escape); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return surfaces.Count() == 1 + closing; })) << "closing " << closing;
        EXPECT_FALSE(AnyWindowVisibleBut(main));
    }
}

}  // namespace
