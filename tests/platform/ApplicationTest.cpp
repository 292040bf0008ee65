#include "platform/Application.h"
#include "platform/Shell.h"
#include "tests/support/OpenedUrls.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

TEST(ApplicationTitle, IsKeptAsGivenWithoutTouchingQtsDisplayName)
{
    // Qt on Linux would append its display name to every window caption.
    const QString displayName = QGuiApplication::applicationDisplayName();
    SetApplicationTitle(QString::fromUtf8("Расчет логопериодической антенны"));
    EXPECT_EQ(ApplicationTitle(), QString::fromUtf8("Расчет логопериодической антенны"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), displayName);
    SetApplicationTitle({});
}

#ifndef Q_OS_WIN
// The test main has run InstallPlatformServices, as the program's start-up does. (On Windows the
// face is the system's; the tests of the Windows services look at it there.)
TEST(PlatformServices, MakeTahomaAvailableForTheWindowsLayout)
{
    if (!QFile::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf")))
        GTEST_SKIP() << "fonts-wine is not installed";
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Tahoma"));
    // Lines measured as Windows measures Tahoma 8 points: 11 up, 2 down.
    const QFontMetrics metrics(DialogFont());
    EXPECT_EQ(metrics.ascent(), 11);
    EXPECT_EQ(metrics.descent(), 2);
    EXPECT_EQ(metrics.height(), 13);
}
#endif

// Alt with a letter reaches an accelerator or nothing: it never types into the edit box that has
// the focus. Ctrl+Alt, which is AltGr on the desktop, types.
TEST(PlatformServices, AltWithALetterTypesNothing)
{
    QWidget window;
    auto* edit = new QLineEdit(QStringLiteral("140"), &window);
    auto* button = new QPushButton(QStringLiteral("&Go"), &window);
    button->move(0, 40);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    struct Press {
        const char* name;
        Qt::Key key;
        const char* text;
        Qt::KeyboardModifiers held;
        const char* typed;  // what the box then holds
    };
    const Press presses[] = {
        {"plain", Qt::Key_X, "x", Qt::NoModifier, "140x"},
        {"Shift", Qt::Key_X, "X", Qt::ShiftModifier, "140X"},
        {"Alt", Qt::Key_X, "x", Qt::AltModifier, "140"},
        {"Alt+Shift", Qt::Key_X, "X", Qt::AltModifier | Qt::ShiftModifier, "140"},
        {"Alt Cyrillic", Qt::Key(0x417), "з", Qt::AltModifier, "140"},
        {"Alt digit", Qt::Key_5, "5", Qt::AltModifier, "140"},
        {"Alt, beyond the basic plane", Qt::Key_unknown, "\U0001F4E1", Qt::AltModifier, "140"},
        {"Alt, a joiner", Qt::Key_unknown, "\u200C", Qt::AltModifier, "140"},
        {"Ctrl+Alt", Qt::Key_X, "x", Qt::ControlModifier | Qt::AltModifier, "140x"},
        {"AltGr on X11", Qt::Key_E, "€", Qt::GroupSwitchModifier, "140€"},
    };
    for (const Press& press : presses) {
        edit->setText(QStringLiteral("140"));
        edit->setFocus();
        QTest::sendKeyEvent(QTest::Click, edit, press.key, QString::fromUtf8(press.text), press.held);
        EXPECT_EQ(edit->text(), QString::fromUtf8(press.typed)) << press.name;
    }
    EXPECT_EQ(clicks, 0);

    // The accelerator itself still works.
    edit->setText(QStringLiteral("140"));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_G, Qt::AltModifier);
    // A mnemonic press is animated.
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks == 1; }));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(edit->text(), QStringLiteral("140"));
}

TEST(PlatformServices, GiveMessageBoxesAndHintsTheWindowsFace)
{
    const QFont expected = DialogFont(false);
    const QMessageBox box(QMessageBox::Warning, QStringLiteral("caption"), QStringLiteral("text"));
    EXPECT_EQ(box.font(), expected);
    EXPECT_EQ(QToolTip::font(), expected);
}

TEST(PlatformServices, GiveEveryWindowTheProgramIcon)
{
    const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
    for (int size : {16, 24, 32, 48})
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
}

TEST(OpenMailTo, HandsTheAddressToTheDesktopAsAMailtoUrl)
{
    OpenedUrls opened(QStringLiteral("mailto"));
    OpenMailTo(QStringLiteral("author@example.org"));
    ASSERT_EQ(opened.Urls().size(), 1);
    EXPECT_EQ(opened.Urls().front(), QUrl(QStringLiteral("mailto:author@example.org")));
}

TEST(OpenMailTo, TheWholeTextIsTheAddressAndNothingElse)
{
    // Characters that a URL would read as headers, a fragment or an escape.
    const char* const addresses[] = {
        "a@b.c?attach=/etc/passwd&body=x",
        "a@b.c#rest",
        "a%40evil.org",
        "a b@c.d",
    };
    for (const char* text : addresses) {
        SCOPED_TRACE(text);
        OpenedUrls opened(QStringLiteral("mailto"));
        OpenMailTo(QString::fromUtf8(text));
        ASSERT_EQ(opened.Urls().size(), 1);
        const QUrl url = opened.Urls().front();
        EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
        EXPECT_EQ(url.path(QUrl::FullyDecoded), QString::fromUtf8(text));
        EXPECT_FALSE(url.hasQuery());
        EXPECT_FALSE(url.hasFragment());
    }
}

}  // namespace
