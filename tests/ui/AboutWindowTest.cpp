/*
 * Checks the About window: its layout and texts, the address label that acts as a link, the focus,
 * the keys that close it and the place where it opens. Most tests build a window and pass
 * ShowModally a function that acts on it while it is open; some then show the same window again,
 * to catch state left over from the showing before. Requests to open an address are collected by
 * OpenedUrls, so that they can be counted and read.
 */
#include "tests/support/OpenedUrls.h"
#include "tests/ui/ShowModally.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/Bevel.h"
#include "ui/uMirdex_About.h"

#include <QCursor>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

const QString Title = QString::fromUtf8("Расчет логопериодической антенны");

}  // namespace

TEST(AboutWindow, ControlsStandWhereTheLayoutPutsThem)
{
    TfAbout about;
    EXPECT_EQ(about.size(), QSize(305, 182));
    // Equal limits mean that the user cannot resize the window.
    EXPECT_EQ(about.minimumSize(), about.maximumSize());
    // The mask leaves only the window's type, without the hint bits that share the same flags.
    EXPECT_EQ(about.windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_FALSE(about.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    struct Place {
        QWidget* control;
        QRect geometry;  // an empty size: the label sizes itself to its text
    };
    const Place places[] = {
        {about.iAbout, {8, 8, 48, 48}},     {about.lbl1, {72, 8, 0, 0}},    {about.lbl4, {72, 24, 0, 0}},
        {about.lbl2, {72, 48, 0, 0}},       {about.lbl3, {72, 104, 0, 0}},  {about.mail, {72, 120, 0, 0}},
        {about.bvl1, {8, 144, 289, 3}},     {about.bClose, {112, 152, 75, 25}},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.control->objectName().toStdString());
        EXPECT_EQ(place.control->pos(), place.geometry.topLeft());
        // A rectangle of zero width and height counts as empty but keeps its corner, so the
        // position above is still checked.
        if (place.geometry.isEmpty()) {
            auto* label = qobject_cast<QLabel*>(place.control);
            // Ends the test if an entry without a size is not a label, before the pointer is used.
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->size(), label->sizeHint()) << "sized to its text";
            EXPECT_FALSE(label->text().isEmpty());
        } else {
            EXPECT_EQ(place.control->size(), place.geometry.size());
        }
        EXPECT_EQ(place.control->font().pixelSize(), 11);
        // Only lbl1 is bold; the comparison demands a plain font of the others.
        EXPECT_EQ(place.control->font().bold(), place.control == about.lbl1);
    }
}

TEST(AboutWindow, FormCreateSetsTheTextsAndTheIcon)
{
    TfAbout about;
    EXPECT_EQ(about.windowTitle(), Title);
    EXPECT_EQ(about.lbl1->text(), Title);
    EXPECT_EQ(about.lbl2->text(), QString::fromUtf8("Расчет основан на\r\nARRL antenna book 15th edition, \r\n"
                                                    "p.10-4,10-5, Varrek/Tunsel"));
    // The build's version, handed to the test by CMake: a window left behind a new version fails.
    EXPECT_EQ(about.lbl4->text(), QString::fromUtf8("вер. " MIRDEX_VERSION));
    EXPECT_TRUE(about.lbl3->text().contains(QString::fromUtf8("©")));
    EXPECT_TRUE(about.mail->text().contains('@'));
    // The ampersand makes the letter after it the button's accelerator, which the Alt case in
    // ClosingKeys relies on.
    EXPECT_EQ(about.bClose->text(), QString::fromUtf8("&Закрыть"));
    EXPECT_EQ(about.iAbout->pixmap().size(), QSize(48, 48));
}

TEST(AboutWindow, ShowsTheSameTextsAtEveryShowing)
{
    TfAbout about;
    // Reads the labels at the moment of the call, so it has to run inside the showing. A text
    // extended or replaced at each showing would make the second list differ from the first.
    const auto texts = [&] {
        return QStringList{about.windowTitle(), about.lbl1->text(), about.lbl2->text(), about.lbl3->text(),
                           about.mail->text(), about.lbl4->text()};
    };
    QStringList first;
    ShowModally(about, [&] { first = texts(); });
    QStringList second;
    ShowModally(about, [&] { second = texts(); });
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.front(), Title);
}

TEST(AboutWindow, MailLabelIsALinkThatTurnsRedUnderThePointer)
{
    TfAbout about;
    const QColor highlight = about.palette().color(QPalette::Highlight);
    // The test tells the two states apart by colour alone, so it means nothing under a palette
    // whose highlight is red.
    ASSERT_NE(highlight, QColor(Qt::red));
    EXPECT_TRUE(about.mail->font().underline());
    EXPECT_EQ(about.mail->toolTip(), QString::fromUtf8("Письмо автору"));
    // The underline is a solid line of the text colour.
    const QColor red(Qt::red);

    ShowModally(about, [&] {
        EXPECT_TRUE(PaintsIn(*about.mail, highlight));
        EXPECT_FALSE(PaintsIn(*about.mail, red));
        QTest::mouseMove(about.mail, about.mail->rect().center());
        EXPECT_TRUE(PaintsIn(*about.mail, red));
        EXPECT_FALSE(PaintsIn(*about.mail, highlight));
        // This point is over the Close button, which spans 112 to 186 across and 152 to 176 down,
        // and so off the address, whose label starts at 120 and ends above the button.
        QTest::mouseMove(&about, QPoint(150, 170));
        EXPECT_TRUE(PaintsIn(*about.mail, highlight));
        EXPECT_FALSE(PaintsIn(*about.mail, red));
        QTest::mouseMove(about.mail, about.mail->rect().center());
        // The second entry shows that leaving did not switch the effect off for good.
        EXPECT_TRUE(PaintsIn(*about.mail, red));
    });
}

// Eats the pointer's leaving, as X11 does when a window closes under the pointer.
class TNoLeave final : public QObject {
protected:
    // Returning true stops an event before it reaches the watched widget; events other than Leave
    // pass through.
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Leave; }
};

// Closed from the keyboard with the pointer on the address, the window opens again with the
// address in its own colour once the pointer is elsewhere.
TEST(AboutWindow, MailLabelIsNoLongerRedWhenTheWindowOpensAgain)
{
    TfAbout about;
    const QColor highlight = about.palette().color(QPalette::Highlight);
    TNoLeave noLeave;
    // The filter is declared after the window and so is destroyed first; Qt drops a destroyed
    // filter by itself.
    about.mail->installEventFilter(&noLeave);
    ShowModally(about, [&] {
        QTest::mouseMove(about.mail, about.mail->rect().center());
        ASSERT_TRUE(PaintsIn(*about.mail, QColor(Qt::red)));
        PressKey(Qt::Key_Escape);
    });
    // The pointer has to be away before the second showing, or red would be the right colour.
    QCursor::setPos(about.mapToGlobal(QPoint(150, 170)));
    ShowModally(about, [&] {
        EXPECT_TRUE(PaintsIn(*about.mail, highlight));
        EXPECT_FALSE(PaintsIn(*about.mail, QColor(Qt::red)));
    });
}

TEST(AboutWindow, ADoubleClickOnTheAddressStartsOneMessage)
{
    // Set up before the first click, and kept for the whole test: the counts below add up over
    // both showings.
    OpenedUrls mail(QStringLiteral("mailto"));
    TfAbout about;
    // Through the window, as the platform delivers it: press, release, double-click, release.
    ShowModally(about, [&] {
        // The event goes to the window, so the position is in the window's coordinates: geometry()
        // and not rect().
        QTest::mouseDClick(about.windowHandle(), Qt::LeftButton, {}, about.mail->geometry().center());
    });
    EXPECT_EQ(mail.Urls().size(), 1);
    // A double-click of another button takes nothing from the next click.
    ShowModally(about, [&] {
        QTest::mouseDClick(about.windowHandle(), Qt::RightButton, {}, about.mail->geometry().center());
        // The delay lets the double-click interval run out, so this press counts as a new single
        // click. It brings the total from 1 to 2; the right button adds nothing.
        QTest::mouseClick(about.windowHandle(), Qt::LeftButton, {}, about.mail->geometry().center(),
                          QTest::mouseDoubleClickInterval);
    });
    EXPECT_EQ(mail.Urls().size(), 2);
}

TEST(AboutWindow, MailClickAsksForTheAddressTheLabelShows)
{
    OpenedUrls mail(QStringLiteral("mailto"));
    TfAbout about;
    const TShown shown = ShowModally(about, [&] {
        QTest::mouseClick(about.mail, Qt::LeftButton, {}, about.mail->rect().center());
        // Asking for a message leaves the window open.
        EXPECT_TRUE(about.isVisible());
    });
    EXPECT_TRUE(shown.others.empty()) << "nothing else on screen";
    ASSERT_EQ(mail.Urls().size(), 1);
    EXPECT_EQ(mail.Urls().front().scheme(), QStringLiteral("mailto"));
    // In a mailto address the path is the part after the scheme, that is, the bare mail address.
    EXPECT_EQ(mail.Urls().front().path(), about.mail->text());
}

TEST(AboutWindow, CloseIsTheOnlyControlThatTakesTheFocus)
{
    TfAbout about;
    for (QWidget* child : about.findChildren<QWidget*>()) {
        if (child != about.bClose) {
            EXPECT_EQ(child->focusPolicy(), Qt::NoFocus) << child->objectName().toStdString();
        }
    }
    EXPECT_TRUE(about.bClose->isDefault());
    ShowModally(about, [&] {
        EXPECT_EQ(QApplication::focusWidget(), about.bClose);
        // With a single control in the tab order, Tab comes back to where it started.
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), about.bClose);
    });
}

TEST(AboutWindow, ClosingKeys)
{
    struct Case {
        const char* name;
        std::function<void()> press;
        bool closes;
    };
    // The two letters are Cyrillic: 0x0437 is the one marked in the button's text, 0x0436 its
    // neighbour in the alphabet, which no control claims.
    const Case cases[] = {
        {"Enter presses the default button", [] { PressKey(Qt::Key_Return); }, true},
        {"keypad Enter", [] { PressKey(Qt::Key_Enter, Qt::KeypadModifier); }, true},
        {"Alt+З", [] { PressLetter(QChar(0x0437), Qt::AltModifier); }, true},
        {"З alone on the focused button", [] { PressLetter(QChar(0x0437)); }, true},
        {"another letter", [] { PressLetter(QChar(0x0436)); }, false},
        {"F1", [] { PressKey(Qt::Key_F1); }, false},
    };
    // One window serves all the cases, so each also depends on the window opening properly after
    // the previous close.
    TfAbout about;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window must be closed when the key has been handled, not a moment later.
        EXPECT_EQ(ShowModally(about, c.press).closedBySteps, c.closes);
    }
    // Esc has to close the window whatever modifiers are held with it.
    for (const TModifiers& held : EscapeModifiers) {
        SCOPED_TRACE(held.name);
        EXPECT_TRUE(ShowModally(about, [&] { PressKey(Qt::Key_Escape, held.modifiers); }).closedBySteps);
    }
}

TEST(AboutWindow, CentresOverTheMainWindowAtItsFirstShowingOnly)
{
    // Has to exist before the first showing, which centres over it.
    TMainWindowStandIn main;
    TfAbout about;
    ShowModally(about, [&] {
        ExpectCentredOver(about, main.Window());
        about.move(500, 20);
    });
    // Moving the main window would pull the About window along if it were centred again; it must
    // stay at the point it was moved to.
    main.Window().move(0, 0);
    ShowModally(about, [&] { EXPECT_EQ(about.pos(), QPoint(500, 20)); });
}
