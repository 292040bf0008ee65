#include "engine/DesignCalculation.h"
#include "engine/DesignRecord.h"
#include "tests/ui/ShowModally.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/ResultsWarmUp.h"
#include "ui/uMirdex_Main.h"
#include "ui/uMirdex_Pic.h"
#include "ui/uMirdex_Results.h"

#include <QApplication>
#include <QBackingStore>
#include <QPlatformSurfaceEvent>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr TDesignInput DefaultInput{140, 1300, 50, 25, 0.8, 0, true};
constexpr TDesignInput Full{3, 440, 50, 25, 0.974, 0, true};

struct TSeen {
    QImage screen;
    QPoint place;
    QString focus;
};

// The first showing as the user gets it: what the window's backing store put on the screen (not
// a fresh drawing of it), where, and which control has the focus.
TSeen FirstShowing(TfResults& window)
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

bool AnyWindowVisibleBut(const QWidget& main)
{
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window != &main && window->isVisible())
            return true;
    return false;
}

// Warmed up or not, a window's first showing is the same: the same pixels on the screen, at the
// same place, with the focus on «Просмотр», whichever design it was warmed up with.
TEST(ResultsWarmUp, AWarmedUpWindowOpensAsAFreshOneWouldHaveOpened)
{
    const TMainWindowStandIn main;
    struct Case {
        const char* name;
        TDesignInput likely;
        TDesignInput shown;
    };
    const Case cases[] = {
        {"TheDesignItWasWarmedUpWith", DefaultInput, DefaultInput},
        {"AnotherDesign", DefaultInput, Full},
        {"WarmedUpWithMoreRowsThanShown", Full, DefaultInput},
        {"WarmedUpWithATooLargeValue", {140, 1300, 400, 25, 0.8, 0, true}, DefaultInput},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TDesignInput likelyInput = test.likely;
        TDesignResult likely{};
        CalculateDesign(likelyInput, likely);
        TfResults warmed;
        WarmUpResultsWindow(warmed, likely);
        EXPECT_NE(warmed.backingStore(), nullptr);
        EXPECT_FALSE(warmed.isVisible());

        TDesignInput shownInput = test.shown;
        CalculateDesign(shownInput, DesignResult);
        TfResults plain;
        const TSeen expected = FirstShowing(plain);
        const TSeen seen = FirstShowing(warmed);
        ASSERT_FALSE(expected.screen.isNull());
        EXPECT_EQ(seen.screen.size(), expected.screen.size());
        EXPECT_TRUE(seen.screen == expected.screen);
        EXPECT_EQ(seen.place, expected.place);
        EXPECT_EQ(seen.focus, QStringLiteral("cView"));
    }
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

    TDesignInput full = Full;
    CalculateDesign(full, DesignResult);
    for (int closing = 1; closing <= 2; ++closing) {
        ShowModally(results, [] { PressKey(Qt::Key_Escape); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return surfaces.Count() == 1 + closing; })) << "closing " << closing;
        EXPECT_FALSE(AnyWindowVisibleBut(main));
    }
}

}  // namespace
