#include "platform/Utf8.h"
#include "tests/support/ModalBoxes.h"
#include "tests/ui/WindowTestSupport.h"

#include "resources/Strings.h"
#include "ui/Startup.h"
#include "ui/uMirdex_About.h"
#include "ui/uMirdex_Main.h"
#include "ui/uMirdex_Pic.h"
#include "ui/uMirdex_Results.h"

#include <QBackingStore>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

// The program's pictures, which the results window needs to be made, taken away and given back.
// Qt's resource macros name functions at namespace scope.
void RemoveThePictures()
{
    Q_CLEANUP_RESOURCE(mirdex_pictures);
}

void RestoreThePictures()
{
    Q_INIT_RESOURCE(mirdex_pictures);
}

namespace {

// The windows of one kind that exist now. The run hands its windows to no one, so the tests find
// them among the application's widgets.
template <class Window>
std::vector<Window*> WindowsOf()
{
    std::vector<Window*> found;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* window = qobject_cast<Window*>(widget))
            found.push_back(window);
    return found;
}

// The one window of that kind, or null for none or more than one.
template <class Window>
Window* OnlyWindow()
{
    const std::vector<Window*> found = WindowsOf<Window>();
    return found.size() == 1 ? found.front() : nullptr;
}

TfMirdex* TheMainWindow()
{
    return OnlyWindow<TfMirdex>();
}

// The three windows after the main one stand, made in their order: About, results, drawing.
bool OtherWindowsStandInOrder()
{
    TfMirdex* main = TheMainWindow();
    TfAbout* about = OnlyWindow<TfAbout>();
    TfResults* results = OnlyWindow<TfResults>();
    TfPic* pic = OnlyWindow<TfPic>();
    if (!main || !about || !results || !pic)
        return false;
    const QObjectList children = main->children();
    return about->parent() == main && results->parent() == main && pic->parent() == results
           && children.indexOf(about) < children.indexOf(results);
}

// None of the four is left, not merely forgotten: each was deleted.
bool NoWindowIsLeft()
{
    return WindowsOf<TfMirdex>().empty() && WindowsOf<TfAbout>().empty() && WindowsOf<TfResults>().empty()
           && WindowsOf<TfPic>().empty();
}

// Ends a run from inside it, as the user does: Esc, then Yes.
void EndTheRun()
{
    AnswerModals([] { QTest::keyClick(TheMainWindow()->l_LOW, Qt::Key_Escape); }, {ClickButton(QMessageBox::Yes)});
}

// The whole run, as a user starts and ends it: the message loop ends only after Yes.
TEST(ProgramRun, StartsCentredWithTheFocusInTheLowerFrequencyAndEndsOnYes)
{
    bool active = false;
    QPoint offCentre;
    bool focusInLow = false;
    std::vector<SeenModal> seen;
    QTimer::singleShot(0, [&] {
        active = QTest::qWaitFor([] {
            const TfMirdex* main = TheMainWindow();
            return main && main->isActiveWindow();
        });
        if (!active) {
            QApplication::exit(2);
            return;
        }
        TfMirdex* main = TheMainWindow();
        offCentre = main->frameGeometry().center() - main->screen()->availableGeometry().center();
        focusInLow = QApplication::focusWidget() == main->l_LOW;
        // No first, so that the loop is seen to go on; then Yes.
        seen = AnswerModals(
            [main] {
                QTest::keyClick(main->l_LOW, Qt::Key_Escape);
                QTest::keyClick(main->l_LOW, Qt::Key_Escape, Qt::ShiftModifier);
            },
            {ClickButton(QMessageBox::No), ClickButton(QMessageBox::Yes)});
    });

    const int exitCode = RunProgram(*qApp);

    ASSERT_TRUE(active);
    EXPECT_EQ(exitCode, 0);
    EXPECT_LE(std::abs(offCentre.x()), 1);
    EXPECT_LE(std::abs(offCentre.y()), 1);
    EXPECT_TRUE(focusInLow);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].caption, QString::fromUtf8("Закрыть программу?"));
    EXPECT_EQ(seen[1].caption, QString::fromUtf8("Закрыть программу?"));
    // The name the desktop entry and the icon are installed under, by which the desktop matches
    // the program's windows to them.
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral(MIRDEX_APP_ID));
}

// The four windows stand, in their order, before the message loop handles anything, and go with
// the end of the run.
TEST(ProgramRun, MakesTheFourWindowsInTheirOrderBeforeTheLoopAndEndsWithoutThem)
{
    bool madeInOrder = false;
    bool mainVisible = false;
    QTimer::singleShot(0, [&] {
        madeInOrder = OtherWindowsStandInOrder();
        const TfMirdex* main = TheMainWindow();
        mainVisible = main && main->isVisible();
        EndTheRun();
    });

    EXPECT_EQ(RunProgram(*qApp), 0);
    EXPECT_TRUE(madeInOrder);
    EXPECT_TRUE(mainVisible);
    EXPECT_TRUE(NoWindowIsLeft());
}

// The run warms the results window up while it waits: once the main window stands painted the
// hidden window has its native window and a backing store of its size, and nothing more is shown.
TEST(ProgramRun, WarmsTheResultsWindowUpHiddenOnceTheMainWindowStandsPainted)
{
    bool warmed = false;
    bool hidden = false;
    QTimer::singleShot(0, [&] {
        warmed = QTest::qWaitFor([] {
            const TfResults* results = OnlyWindow<TfResults>();
            const QBackingStore* store = results ? results->backingStore() : nullptr;
            return store && results->windowHandle() && store->size() == results->size();
        });
        const TfMirdex* main = TheMainWindow();
        hidden = main && main->isVisible() && !AnyWindowVisibleBut(*main);
        EndTheRun();
    });

    EXPECT_EQ(RunProgram(*qApp), 0);
    EXPECT_TRUE(warmed);
    EXPECT_TRUE(hidden);
}

// A window that cannot be made is reported in the default error box, and the program ends with
// no window left.
TEST(ProgramRun, AWindowThatCannotBeMadeIsReportedAndTheProgramEndsWithFailure)
{
    RemoveThePictures();
    std::vector<SeenModal> seen;
    int exitCode = 0;
    {
        const ModalAnswerer answerer({PressEnter()});
        exitCode = RunProgram(*qApp);
        seen = answerer.Seen();
    }
    RestoreThePictures();

    EXPECT_EQ(exitCode, EXIT_FAILURE);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].className, QStringLiteral("QMessageBox"));
    EXPECT_EQ(seen[0].icon, QMessageBox::Critical);
    EXPECT_EQ(seen[0].caption, FromUtf8(ProgramTitle));
    EXPECT_EQ(seen[0].text, QStringLiteral("Cannot open :/drawings/antenna_small.jpg."));
    EXPECT_TRUE(NoWindowIsLeft());

    // With its pictures back, the program runs again.
    QTimer::singleShot(0, [] { EndTheRun(); });
    EXPECT_EQ(RunProgram(*qApp), 0);
}

}  // namespace
