// The Windows program's resource script, compiled here with the MinGW resource compiler so that
// it cannot rot on a machine that never builds for Windows, and read back from the .res file.

#include "platform/Utf8.h"
#include "resources/Strings.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string_view>

namespace {

std::uint32_t Little(const QByteArray& data, qsizetype at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(data[at + i]);
    return value;
}

// A resource's type or name: a number, or a string such as "MAINICON".
struct Id {
    std::uint32_t number = 0;
    QString text;
    bool operator<(const Id& other) const
    {
        return number != other.number ? number < other.number : text < other.text;
    }
};

Id ReadId(const QByteArray& data, qsizetype& at)
{
    if (Little(data, at, 2) == 0xFFFF) {
        Id id{Little(data, at + 2, 2), {}};
        at += 4;
        return id;
    }
    Id id;
    while (const std::uint32_t unit = Little(data, at, 2)) {
        id.text += QChar(static_cast<char16_t>(unit));
        at += 2;
    }
    at += 2;
    return id;
}

// The resources of a .res file by type and name.
std::map<std::pair<Id, Id>, QByteArray> ReadRes(const QByteArray& res)
{
    std::map<std::pair<Id, Id>, QByteArray> resources;
    qsizetype at = 0;
    while (at + 8 <= res.size()) {
        const std::uint32_t dataSize = Little(res, at, 4);
        const std::uint32_t headerSize = Little(res, at + 4, 4);
        qsizetype field = at + 8;
        const Id type = ReadId(res, field);
        const Id name = ReadId(res, field);
        if (dataSize > 0)
            resources[{type, name}] = res.mid(at + headerSize, dataSize);
        at += headerSize + (dataSize + 3) / 4 * 4;
    }
    return resources;
}

constexpr std::uint32_t RtIcon = 3;
constexpr std::uint32_t RtString = 6;
constexpr std::uint32_t RtGroupIcon = 14;
constexpr std::uint32_t RtManifest = 24;

class WindowsResources : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(QStringLiteral(MIRDEX_WINDRES))) << "x86_64-w64-mingw32-windres is missing";
        ASSERT_TRUE(folder_.isValid());
        const QString res = folder_.filePath(QStringLiteral("app.res"));
        // The host's preprocessor stands in for the MinGW compiler, which is not needed otherwise.
        // app.rc names the icon beside it and the manifest that CMake makes in the build folder.
        const QString command =
            QStringLiteral("\"%1\" --preprocessor=cpp -I \"%2\" -I \"%3\" \"%2/app.rc\" -O res -o \"%4\"")
                .arg(QStringLiteral(MIRDEX_WINDRES), QStringLiteral(MIRDEX_SOURCE_DIR "/resources"),
                     QStringLiteral(MIRDEX_BUILT_RESOURCES), res);
        ASSERT_EQ(std::system(command.toLocal8Bit().constData()), 0) << command.toStdString();
        QFile file(res);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        resources_ = ReadRes(file.readAll());
    }

    QByteArray Find(std::uint32_t type, Id name) const
    {
        const auto found = resources_.find({Id{type, {}}, name});
        return found == resources_.end() ? QByteArray() : found->second;
    }

    QTemporaryDir folder_;
    std::map<std::pair<Id, Id>, QByteArray> resources_;
};

TEST_F(WindowsResources, HoldTheIconGroupMainiconWithItsEightImages)
{
    const QByteArray group = Find(RtGroupIcon, Id{0, QStringLiteral("MAINICON")});
    ASSERT_GE(group.size(), 6);
    ASSERT_EQ(Little(group, 4, 2), 8u);
    std::set<std::pair<std::uint32_t, std::uint32_t>> found;
    for (qsizetype entry = 6; entry + 14 <= group.size(); entry += 14) {
        const std::uint32_t size = Little(group, entry, 1);
        const std::uint32_t bits = Little(group, entry + 6, 2);
        const std::uint32_t id = Little(group, entry + 12, 2);
        found.insert({size, bits});
        EXPECT_FALSE(Find(RtIcon, Id{id, {}}).isEmpty()) << "icon image " << id;
    }
    const std::set<std::pair<std::uint32_t, std::uint32_t>> expected{
        {16, 8}, {24, 8}, {32, 8}, {48, 8}, {16, 32}, {24, 32}, {32, 32}, {48, 32}};
    EXPECT_EQ(found, expected);
}

TEST_F(WindowsResources, HoldTheManifestAskingForCommonControls6AsInvoker)
{
    const QByteArray manifest = Find(RtManifest, Id{1, {}});
    ASSERT_FALSE(manifest.isEmpty());
    // The project's version, in the four numbers an assembly's identity has.
    EXPECT_TRUE(manifest.contains("name=\"Mirdex.LpdaCalculator\" version=\"" MIRDEX_VERSION ".0\""));
    EXPECT_TRUE(manifest.contains("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""));
    EXPECT_TRUE(manifest.contains("<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>"));
}

// The string table must hold the texts of Strings.h in UTF-16, not the UTF-8 bytes read as a
// Windows code page.
TEST_F(WindowsResources, HoldTheStringTableInTheProgramsWording)
{
    const QByteArray block = Find(RtString, Id{1, {}});  // strings 0 to 15
    ASSERT_FALSE(block.isEmpty());
    QStringList strings;
    qsizetype at = 0;
    for (int i = 0; i < 16 && at + 2 <= block.size(); ++i) {
        const qsizetype length = Little(block, at, 2);
        strings << QString(reinterpret_cast<const QChar*>(block.constData() + at + 2), length);
        at += 2 + 2 * length;
    }
    ASSERT_EQ(strings.size(), 16);
    EXPECT_EQ(strings[1], FromUtf8(ProgramTitle));
    EXPECT_EQ(strings[2], FromUtf8(CitationLine));
    EXPECT_EQ(strings[3], FromUtf8(WarningCaption));
}

}  // namespace
