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

#include <initializer_list>
#include <utility>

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

// A face reduced to what the line metrics need: a table directory, head (units per em), OS/2
// (the Windows ascent and descent) and EBLC with one 48-byte record per bitmap strike.
QByteArray FaceWithStrikes(std::initializer_list<int> ppems, quint16 unitsPerEm = 2048)
{
    // Filler where the line metrics need nothing, so that a stray write shows.
    QByteArray head(54, '\x55');
    QByteArray os2(96, '\x55');
    QByteArray eblc(8 + 48 * static_cast<int>(ppems.size()), '\0');
    const auto put = [](QByteArray& data, int at, quint32 value, int bytes) {
        for (int i = bytes - 1; i >= 0; --i, value >>= 8)
            data[at + i] = static_cast<char>(value & 0xFF);
    };
    put(head, 18, unitsPerEm, 2);
    put(os2, 74, 2049, 2);
    put(os2, 76, 423, 2);
    put(eblc, 4, static_cast<quint32>(ppems.size()), 4);
    int strike = 8;
    for (const int ppem : ppems) {
        eblc[strike + 16] = 9;  // what Wine's Tahoma says at 11 pixels
        eblc[strike + 17] = -2;
        eblc[strike + 45] = static_cast<char>(ppem);
        strike += 48;
    }
    QByteArray font(12 + 16 * 3, '\0');
    put(font, 4, 3, 2);
    int record = 12;
    for (const auto& [tag, table] : {std::pair<const char*, QByteArray*>{"EBLC", &eblc}, {"OS/2", &os2}, {"head", &head}}) {
        font.replace(record, 4, tag);
        put(font, record + 8, static_cast<quint32>(font.size()), 4);
        put(font, record + 12, static_cast<quint32>(table->size()), 4);
        font += *table;
        record += 16;
    }
    return font;
}

// The face as it must come back: the ascender and descender of its first strikes replaced, every
// other byte as it was. EBLC is the first table.
QByteArray WithStrikeLines(QByteArray face, std::initializer_list<std::pair<int, int>> lines)
{
    qsizetype strike = 12 + 16 * 3 + 8;
    for (const auto& [up, down] : lines) {
        face[strike + 16] = static_cast<char>(up);
        face[strike + 17] = static_cast<char>(down);
        strike += 48;
    }
    return face;
}

TEST(WindowsLineMetrics, EachStrikeTakesTheWindowsAscentAndDescentAtItsSize)
{
    const QByteArray face = FaceWithStrikes({8, 11, 16});
    // 2049 and 423 of 2048 units: at 8 pixels 8.004 and 1.65, at 11 pixels 11.005 and 2.27, at
    // 16 pixels 16.008 and 3.30.
    EXPECT_EQ(WithWindowsLineMetrics(face), WithStrikeLines(face, {{8, -2}, {11, -2}, {16, -3}}));
}

TEST(WindowsLineMetrics, AStrikeCountBeyondTheTableChangesOnlyTheStrikesThatAreThere)
{
    QByteArray face = FaceWithStrikes({11});
    // 1000 strikes claimed in the EBLC header, one present; the tables after it must stay whole.
    face[12 + 16 * 3 + 6] = static_cast<char>(0x03);
    face[12 + 16 * 3 + 7] = static_cast<char>(0xE8);
    EXPECT_EQ(WithWindowsLineMetrics(face), WithStrikeLines(face, {{11, -2}}));
}

TEST(WindowsLineMetrics, ADamagedOrForeignFileComesBackUnchanged)
{
    const QByteArray face = FaceWithStrikes({11});
    const QByteArray cases[] = {
        {},
        QByteArray("not a font at all"),
        face.left(12 + 16 * 3),           // the directory without its tables
        face.left(face.size() - 1),       // the last table cut short
        FaceWithStrikes({11}, 0),         // no units per em
    };
    for (const QByteArray& data : cases)
        EXPECT_EQ(WithWindowsLineMetrics(data), data) << data.size();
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
