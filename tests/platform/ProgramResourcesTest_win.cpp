// The resources of the linked program, read through the system's own resource functions: the
// icon group "MAINICON" first, so that Explorer and the taskbar show it, with its eight images;
// the manifest the process starts with; the string table in the program's wording; the version
// resource that Explorer's properties show, read by the system's version functions.

#include "platform/Utf8.h"
#include "resources/Strings.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <windows.h>

#include <set>
#include <utility>
#include <vector>

#include <winver.h>

namespace {

// The program's path as the build knows it; under wine a Linux path, which is drive Z: there.
std::wstring ProgramPath()
{
    QString path = QStringLiteral(MIRDEX_PROGRAM);
    if (path.startsWith(QLatin1Char('/')))
        path.prepend(QStringLiteral("Z:"));
    // For example /b/mirdex.exe leaves here as Z:\b\mirdex.exe. The drive goes in front while the
    // slashes are still forward ones, since the test for a leading '/' would no longer match
    // afterwards.
    return path.replace(QLatin1Char('/'), QLatin1Char('\\')).toStdWString();
}

class ProgramResources : public testing::Test {
protected:
    void SetUp() override
    {
        // Mapped as data, the program neither runs its entry point nor has its imports loaded; the
        // handle serves for reading resources only.
        program_ = LoadLibraryExW(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(program_, nullptr) << "cannot open " << QString::fromStdWString(ProgramPath()).toStdString();
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even when an assertion in SetUp has failed, so the handle may
        // still be null here.
        if (program_)
            FreeLibrary(program_);
    }

    // An empty result stands for a resource that is not there, which the tests check with isEmpty
    // or by size. The arguments are type before name, the reverse of FindResourceW's.
    QByteArray Resource(LPCWSTR type, LPCWSTR name) const
    {
        HRSRC found = FindResourceW(program_, name, type);
        if (!found)
            return {};
        HGLOBAL loaded = LoadResource(program_, found);
        const auto* data = static_cast<const char*>(LockResource(loaded));
        // Resource data carries no terminator, so the length comes from SizeofResource. The bytes
        // are copied, and the result stays valid after FreeLibrary.
        return data ? QByteArray(data, static_cast<qsizetype>(SizeofResource(program_, found))) : QByteArray();
    }

    HMODULE program_ = nullptr;
};

// The system calls this once for each resource name; the last argument carries the address of the
// caller's vector through the enumeration. Returning TRUE keeps the enumeration going.
BOOL CALLBACK CollectName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR names)
{
    auto& list = *reinterpret_cast<std::vector<QString>*>(names);
    // A numbered resource has its number in place of the pointer, which must not be read as a
    // string. The number is stored in decimal, so resource 1 becomes "1", the form the manifest
    // test compares with.
    list.push_back(IS_INTRESOURCE(name) ? QString::number(reinterpret_cast<ULONG_PTR>(name))
                                        : QString::fromWCharArray(name));
    return TRUE;
}

TEST_F(ProgramResources, TheFirstIconGroupIsMainiconWithItsEightImages)
{
    std::vector<QString> groups;
    EnumResourceNamesW(program_, RT_GROUP_ICON, &CollectName, reinterpret_cast<LONG_PTR>(&groups));
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(groups.front(), QStringLiteral("MAINICON"));

    const QByteArray group = Resource(RT_GROUP_ICON, L"MAINICON");
    // The group starts with a header of three 16-bit numbers, the last being the image count.
    // Without these six bytes the read at offset 4 would run past the array.
    ASSERT_GE(group.size(), 6);
    const auto field = [&](qsizetype at, int bytes) {
        quint32 value = 0;
        // Numbers are stored low byte first, so the loop starts at the last byte: 08 00 gives 0,
        // then 0 << 8 | 8 = 8. The cast to quint8 keeps bytes from 0x80 up from being extended
        // with sign bits.
        for (int i = bytes - 1; i >= 0; --i)
            value = value << 8 | static_cast<quint8>(group[at + i]);
        return value;
    };
    ASSERT_EQ(field(4, 2), 8u);
    std::set<std::pair<quint32, quint32>> found;
    // Each entry takes 14 bytes: width at 0, bits per pixel at 6, the icon's number at 12. Eight
    // entries end at 6 + 8 * 14 = 118, and a cut-off entry at the end is not read.
    for (qsizetype entry = 6; entry + 14 <= group.size(); entry += 14) {
        found.insert({field(entry, 1), field(entry + 6, 2)});
        // The group only lists its images; the pixels are RT_ICON resources of their own, so a
        // listed number could point to nothing.
        EXPECT_FALSE(Resource(RT_ICON, MAKEINTRESOURCEW(field(entry + 12, 2))).isEmpty());
    }
    // The set drops duplicates: if one of eight entries repeated another, only seven pairs would
    // be found and the comparison would fail.
    const std::set<std::pair<quint32, quint32>> expected{{16, 8}, {24, 8}, {32, 8}, {48, 8},
                                                         {16, 32}, {24, 32}, {32, 32}, {48, 32}};
    EXPECT_EQ(found, expected);
}

TEST_F(ProgramResources, StartsWithTheManifestAskingForCommonControls6AsInvoker)
{
    // This identifier is the number 1, the same that the enumeration below reports as "1".
    const QByteArray manifest = Resource(RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID);
    QFile source(QStringLiteral(MIRDEX_MANIFEST));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    EXPECT_EQ(manifest, source.readAll()) << "exactly the program's manifest, and no other";
    // The comparison above shows only that the two manifests are the same; these two lines check
    // what the shared text asks for.
    EXPECT_TRUE(manifest.contains("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""));
    EXPECT_TRUE(manifest.contains("<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>"));
    std::vector<QString> manifests;
    EnumResourceNamesW(program_, RT_MANIFEST, &CollectName, reinterpret_cast<LONG_PTR>(&manifests));
    EXPECT_EQ(manifests, std::vector<QString>{QStringLiteral("1")}) << "a second manifest from the linker";
}

TEST_F(ProgramResources, HoldTheStringsInTheProgramsWording)
{
    const auto text = [&](UINT id) {
        const wchar_t* start = nullptr;
        // With a buffer size of 0, LoadStringW copies nothing and stores a pointer to the string
        // inside the mapped resource. That text need not end in a null, so the returned length is
        // needed to read it. A missing string gives length 0 and an empty QString.
        const int length = LoadStringW(program_, id, reinterpret_cast<LPWSTR>(&start), 0);
        return length > 0 ? QString::fromWCharArray(start, length) : QString();
    };
    EXPECT_EQ(text(1), FromUtf8(ProgramTitle));
    EXPECT_EQ(text(2), FromUtf8(CitationLine));
    EXPECT_EQ(text(3), FromUtf8(WarningCaption));
}

// The version block as GetFileVersionInfoW hands it out, and its values by path.
class ProgramVersion : public testing::Test {
protected:
    void SetUp() override
    {
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(ProgramPath().c_str(), &ignored);
        ASSERT_GT(size, 0u) << "no version resource";
        // The block must have its full size before the next call fills it, and must not be resized
        // later, as Value returns pointers into it.
        block_.resize(size);
        ASSERT_TRUE(GetFileVersionInfoW(ProgramPath().c_str(), 0, size, block_.data()));
    }

    // A path that is not in the block gives {nullptr, 0}. The length counts bytes for binary
    // values such as the root block, but characters for the strings.
    std::pair<const void*, UINT> Value(const QString& path) const
    {
        void* value = nullptr;
        UINT length = 0;
        const std::wstring query = path.toStdWString();
        if (!VerQueryValueW(block_.data(), query.c_str(), &value, &length))
            return {nullptr, 0};
        return {value, length};
    }

    std::vector<char> block_;
};

TEST_F(ProgramVersion, IsOneRussianBlockInUtf16)
{
    const auto [value, length] = Value(QStringLiteral("\\VarFileInfo\\Translation"));
    ASSERT_NE(value, nullptr);
    // Each translation is a pair of 16-bit words, so four bytes are exactly one pair; a second
    // language would make eight.
    ASSERT_EQ(length, 4u) << "one language and code page";
    const auto* pair = static_cast<const WORD*>(value);
    EXPECT_EQ(pair[0], 0x0419) << "Russian";
    EXPECT_EQ(pair[1], 1200) << "UTF-16";
}

TEST_F(ProgramVersion, NumbersAreTheProjectsVersion)
{
    const auto [value, length] = Value(QStringLiteral("\\"));
    ASSERT_NE(value, nullptr);
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    const auto& fixed = *static_cast<const VS_FIXEDFILEINFO*>(value);
    EXPECT_EQ(fixed.dwSignature, 0xFEEF04BDu);
    const QStringList parts = QStringLiteral(MIRDEX_VERSION).split(QLatin1Char('.'));
    // The lines below index parts 0 to 2, so a version of another form has to stop the test here.
    ASSERT_EQ(parts.size(), 3);
    // MAKELONG takes the low word first. Version 1.2.3 gives 0x00010002 here and 0x00030000 below:
    // the third number sits in the high word, and the fourth, in the low word, is 0.
    const DWORD high = MAKELONG(parts[1].toUInt(), parts[0].toUInt());
    const DWORD low = MAKELONG(0, parts[2].toUInt());
    EXPECT_EQ(fixed.dwFileVersionMS, high);
    EXPECT_EQ(fixed.dwFileVersionLS, low);
    EXPECT_EQ(fixed.dwProductVersionMS, high);
    EXPECT_EQ(fixed.dwProductVersionLS, low);
    EXPECT_EQ(fixed.dwFileType, static_cast<DWORD>(VFT_APP));
    // Only the flag bits that the mask marks as valid count.
    EXPECT_EQ(fixed.dwFileFlags & fixed.dwFileFlagsMask, 0u) << "no debug, pre-release or patched build";
}

// The names as the About window shows them; the texts must arrive as Russian, not as UTF-8 bytes
// read in a Windows code page.
TEST_F(ProgramVersion, NamesTheProgramAsTheAboutWindowDoes)
{
    const QString version = QStringLiteral(MIRDEX_VERSION);
    const std::pair<const char*, QString> expected[] = {
        {"CompanyName", QStringLiteral("Mirdex")},
        {"FileDescription", FromUtf8(ProgramTitle)},
        {"FileVersion", version},
        {"InternalName", QStringLiteral("mirdex")},
        {"LegalCopyright", FromUtf8(CopyrightNotice)},
        {"OriginalFilename", QStringLiteral("mirdex.exe")},
        {"ProductName", FromUtf8(ProgramTitle)},
        {"ProductVersion", version},
    };
    for (const auto& [name, text] : expected) {
        // The block's name is the translation pair in hexadecimal: 0419 for Russian and 04B0,
        // which is 1200, for UTF-16. It has to change together with the pair checked above.
        const auto [value, length] = Value(QStringLiteral("\\StringFileInfo\\041904B0\\") + QLatin1String(name));
        ASSERT_NE(value, nullptr) << name << " is missing";
        EXPECT_EQ(QString::fromWCharArray(static_cast<const wchar_t*>(value)).toStdString(), text.toStdString()) << name;
    }
}

}  // namespace
