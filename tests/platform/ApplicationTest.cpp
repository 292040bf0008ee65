#include "platform/Application.h"
#include "platform/Shell.h"
#include "tests/support/OpenedUrls.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QIcon>
#include <QMessageBox>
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

// The test main has run InstallPlatformServices, as the program's start-up does.
TEST(PlatformServices, MakeTahomaAvailableForTheWindowsLayout)
{
    if (!QFile::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf")))
        GTEST_SKIP() << "fonts-wine is not installed";
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Tahoma"));
}

TEST(PlatformServices, GiveMessageBoxesAndHintsTheWindowsFace)
{
    const QFont expected = DialogFont(false);
    EXPECT_EQ(QApplication::font(), expected);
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
