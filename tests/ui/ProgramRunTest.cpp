#include "tests/support/ModalBoxes.h"

#include "ui/Startup.h"
#include "ui/uMirdex_About.h"
#include "ui/uMirdex_Main.h"
#include "ui/uMirdex_Pic.h"
#include "ui/uMirdex_Results.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The three windows after the main one stand, made in their order: About, results, drawing.
bool OtherWindowsStandInOrder()
{
    if (!fMirdex || !fAbout || !fResults || !fPic)
        return false;
    const QObjectList children = fMirdex->children();
    return fAbout->parent() == fMirdex && fResults->parent() == fMirdex && fPic->parent() == fResults
           && children.indexOf(fAbout) < children.indexOf(fResults);
}

// Ends a run from inside it, as the user does: Esc, then Yes.
void EndTheRun()
{
    AnswerModals([] { QTest::keyClick(fMirdex->l_LOW, Qt::Key_Escape); }, {ClickButton(QMessageBox::Yes)});
}

// The whole run, as a user starts and ends it: the message loop ends only after Yes.
TEST(ProgramRun, StartsCentredWithTheFocusInTheLowerFrequencyAndEndsOnYes)
{
    bool active = false;
    QPoint offCentre;
    bool focusInLow = false;
    std::vector<SeenModal> seen;
    QTimer::singleShot(0, [&] {
        active = QTest::qWaitFor([] { return fMirdex && fMirdex->isActiveWindow(); });
        if (!active) {
            QApplication::exit(2);
            return;
        }
        offCentre = fMirdex->frameGeometry().center() - fMirdex->screen()->availableGeometry().center();
        focusInLow = QApplication::focusWidget() == fMirdex->l_LOW;
        // No first, so that the loop is seen to go on; then Yes.
        seen = AnswerModals(
            [] {
                QTest::keyClick(fMirdex->l_LOW, Qt::Key_Escape);
                QTest::keyClick(fMirdex->l_LOW, Qt::Key_Escape, Qt::ShiftModifier);
            },
            {ClickButton(QMessageBox::No), ClickButton(QMessageBox::Yes)});
    });

    const int exitCode = RunProgram(*qApp);

    ASSERT_TRUE(active);
    EXPECT_EQ(exitCode, 0);
    EXPECT_LE(std::abs(offCentre.x()), 1);
    EXPECT_LE(std::abs(offCentre.y()), 1);
    EXPECT_TRUE(focusInLow);
    EXPECT_EQ(fMirdex, nullptr);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].caption, QString::fromUtf8("Закрыть программу?"));
    EXPECT_EQ(seen[1].caption, QString::fromUtf8("Закрыть программу?"));
}

// The main window stands alone at first; the other three are made once it stands, without any key.
TEST(ProgramRun, MakesTheOtherWindowsOnceTheMainWindowStands)
{
    bool aloneAtFirst = false;
    bool madeInOrder = false;
    // Queued before the run, so it comes round before anything the program queues.
    QTimer::singleShot(0, [&] {
        aloneAtFirst = fMirdex && !fAbout && !fResults && !fPic;
        madeInOrder = QTest::qWaitFor(OtherWindowsStandInOrder);
        EndTheRun();
    });

    EXPECT_EQ(RunProgram(*qApp), 0);
    EXPECT_TRUE(aloneAtFirst);
    EXPECT_TRUE(madeInOrder);
    EXPECT_EQ(fAbout, nullptr);
    EXPECT_EQ(fResults, nullptr);
    EXPECT_EQ(fPic, nullptr);
}

// A key or a click that comes before the program has made its other windows opens the window it
// opens at any later time, and the windows stand in their order after it.
TEST(ProgramRun, AKeyOrAClickBeforeTheOtherWindowsAreMadeOpensItsWindow)
{
    struct Case {
        const char* name;
        std::function<void()> input;
        const char* opens;
    };
    const Case cases[] = {
        {"EnterInTheLowerFrequency", [] { QTest::keyClick(fMirdex->l_LOW, Qt::Key_Return); }, "TfResults"},
        {"ClickOnInfo", [] { QTest::mouseClick(fMirdex->bAbout, Qt::LeftButton); }, "TfAbout"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        bool early = false;
        bool madeInOrder = false;
        std::vector<SeenModal> seen;
        QTimer::singleShot(0, [&] {
            early = fMirdex && !fAbout && !fResults;
            seen = AnswerModals(test.input, {PressEscape()});
            madeInOrder = OtherWindowsStandInOrder();
            EndTheRun();
        });

        EXPECT_EQ(RunProgram(*qApp), 0);
        EXPECT_TRUE(early);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].className, QString::fromLatin1(test.opens));
        EXPECT_TRUE(madeInOrder);
    }
}

}  // namespace
