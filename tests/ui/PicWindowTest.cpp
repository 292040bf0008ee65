/*
 * Shows the drawing window, and a small window whose preparation throws, through ShowModally,
 * which runs a test's steps while the window is open. Its result tells whether those steps closed
 * the window and which other windows came up meanwhile. Several tests show one object repeatedly,
 * because what is kept between showings, such as the decoded pixmap, the position and the ability
 * to open again, is part of what they check.
 */
#include "engine/MathErrors.h"
#include "tests/ui/ShowModally.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/ModalForm.h"
#include "ui/uMirdex_Pic.h"

#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

TEST(PicWindow, IsAFixedToolWindowWithTheFullDrawingAtItsOwnSize)
{
    TfPic pic;
    EXPECT_EQ(pic.windowTitle(), QString::fromUtf8("Вид антенны"));
    EXPECT_EQ(pic.size(), QSize(524, 606));
    EXPECT_EQ(pic.minimumSize(), pic.maximumSize());
    const Qt::WindowFlags flags = pic.windowFlags();
    // Window types share bits, and Qt::Tool includes those of Qt::Window, so the masked type is
    // compared whole; a plain bit test would also pass for an ordinary window.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint));

    EXPECT_EQ(pic.img1->geometry(), QRect(0, 0, 524, 606));
    EXPECT_FALSE(pic.img1->hasScaledContents());
    ShowModally(pic, [] { PressKey(Qt::Key_Escape, Qt::NoModifier); });
    // Read only after a showing, so that the second one has a key to match. Decoding again would
    // give a new key even for identical pixels.
    const qint64 decoded = pic.img1->pixmap().cacheKey();
    ShowModally(pic, [] { PressKey(Qt::Key_Escape, Qt::NoModifier); });
    EXPECT_EQ(pic.img1->pixmap().cacheKey(), decoded) << "decoded once, not at every showing";
    EXPECT_EQ(AsShown(pic.img1->pixmap()), DrawingAsShown(":/drawings/antenna_full.jpg"))
        << "the full drawing, not the small one";
}

TEST(PicWindow, EscClosesItWhateverModifiersAreHeld)
{
    TfPic pic;
    for (const TModifiers& held : EscapeModifiers) {
        SCOPED_TRACE(held.name);
        EXPECT_TRUE(ShowModally(pic, [&] { PressKey(Qt::Key_Escape, held.modifiers); }).closedBySteps);
    }
}

TEST(PicWindow, OtherKeysLeaveItOpen)
{
    TfPic pic;
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_A, Qt::Key_Tab, Qt::Key_F4}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(ShowModally(pic, [&] { PressKey(key); }).closedBySteps);
    }
}

TEST(PicWindow, CentresOverTheMainWindowAtItsFirstShowingOnly)
{
    TMainWindowStandIn main;
    TfPic pic;
    ShowModally(pic, [&] {
        ExpectCentredOver(pic, main.Window());
        pic.move(30, 40);  // as the user drags it
    });
    // Centring again would overwrite the (30, 40) set during the first showing.
    ShowModally(pic, [&] { EXPECT_EQ(pic.pos(), QPoint(30, 40)); });
}

namespace {

// A modal window whose preparation fails, as a drawing that cannot be decoded would.
class TFailingShow final : public TModalForm {
public:
    TFailingShow() : TModalForm(nullptr, QSize(200, 100), TBorder::Fixed) {}

protected:
    // Throws at each showing, so the second pass of the test expects a box of its own.
    void FormShow() override { throw EOverflow(); }
};

}  // namespace

TEST(ModalWindow, AFailingPreparationIsReportedAndTheWindowStillOpensAndCloses)
{
    TFailingShow window;
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        const TShown shown = ShowModally(window, [] { PressKey(Qt::Key_Escape); });
        EXPECT_TRUE(shown.closedBySteps);
        // Stops here on an empty list, since others[0] is read next.
        ASSERT_EQ(shown.others.size(), 1u);
        EXPECT_EQ(shown.others[0].className, "QMessageBox");
        EXPECT_EQ(shown.others[0].text, "Floating point overflow.");
        EXPECT_FALSE(window.isVisible());
    }
}
