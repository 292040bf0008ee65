#include "tests/support/ModalBoxes.h"

#include "ui/Startup.h"
#include "ui/uMirdex_Main.h"

#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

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

}  // namespace
