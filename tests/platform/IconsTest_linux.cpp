// The Linux side of the icon service on folders other than the program's own: a missing or
// damaged file gives no image, and no images an empty pixmap and an empty icon, as Icons.h
// promises.

#include "platform/Icons_linux.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The program's own PNG of one size.
QByteArray ProgramPng(int size)
{
    return Read(QStringLiteral(":/icons/mirdex-%1.png").arg(size));
}

// The files of a folder by size; a size left out has no file.
using IconFolder = std::map<int, QByteArray>;

IconFolder ProgramFolder()
{
    return {{16, ProgramPng(16)}, {24, ProgramPng(24)}, {32, ProgramPng(32)}, {48, ProgramPng(48)}};
}

IconFolder ProgramFolderWith48(const QByteArray& png48)
{
    IconFolder folder = ProgramFolder();
    folder[48] = png48;
    return folder;
}

// The 48-pixel PNG with one byte of its image data changed: its checksum no longer holds.
QByteArray Damaged48()
{
    QByteArray png = ProgramPng(48);
    const qsizetype data = png.indexOf("IDAT");
    if (data >= 0)
        png[data + 8] = static_cast<char>(png[data + 8] ^ 0x55);
    return png;
}

struct IconFolderCase {
    const char* name;
    std::function<IconFolder()> files;
    int images;  // the images read
    bool has48;
};

const IconFolderCase IconFolders[] = {
    {"the program's own", [] { return ProgramFolder(); }, 4, true},
    {"empty", [] { return IconFolder(); }, 0, false},
    {"the 48 missing",
     [] {
         IconFolder folder = ProgramFolder();
         folder.erase(48);
         return folder;
     },
     3, false},
    {"a JPEG under the 48's name",
     [] { return ProgramFolderWith48(Read(QStringLiteral(":/drawings/antenna_small.jpg"))); }, 3, false},
    {"the 48 cut short", [] { return ProgramFolderWith48(ProgramPng(48).left(100)); }, 3, false},
    {"the 48 damaged", [] { return ProgramFolderWith48(Damaged48()); }, 3, false},
    {"the 32 under the 48's name", [] { return ProgramFolderWith48(ProgramPng(32)); }, 3, false},
    {"nothing readable",
     [] {
         return IconFolder{{16, "?"}, {24, ProgramPng(24).left(40)}, {32, ProgramPng(48)}, {48, Damaged48()}};
     },
     0, false},
};

TEST(IconFolder, AMissingOrDamagedFileGivesNoImageAndNoImagesAnEmptyPixmapAndIcon)
{
    for (const int size : {16, 24, 32, 48})
        ASSERT_FALSE(ProgramPng(size).isEmpty()) << size;
    ASSERT_FALSE(Read(QStringLiteral(":/drawings/antenna_small.jpg")).isEmpty());
    for (const IconFolderCase& c : IconFolders) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        for (const auto& [size, content] : c.files()) {
            QFile file(folder.filePath(QStringLiteral("mirdex-%1.png").arg(size)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(content), content.size());
        }
        const std::vector<QImage> images = ReadIconImages(folder.path());
        EXPECT_EQ(images.size(), static_cast<std::size_t>(c.images));
        const QPixmap image48 = Image48(images);
        EXPECT_EQ(image48.isNull(), !c.has48);
        if (c.has48) {
            EXPECT_EQ(image48.size(), QSize(48, 48));
        }
        const QIcon icon = IconOf(images);
        EXPECT_EQ(icon.isNull(), c.images == 0);
        EXPECT_EQ(icon.availableSizes().size(), c.images);
    }
}

}  // namespace
