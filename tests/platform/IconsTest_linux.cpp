// The Linux side of the icon service on icon files other than the program's own: a missing or
// damaged one gives an empty pixmap and an empty icon, as Icons.h promises.

#include "platform/Icons_linux.h"
#include "tests/platform/IcoFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace {

// The program's icon with the bit count in the header of each 32-bit image changed to 24, which
// the directory still calls 32-bit.
QByteArray WithDamagedHeaders(QByteArray ico)
{
    for (qsizetype entry = 6; entry < 6 + 16 * qsizetype{Little(ico, 4, 2)}; entry += 16) {
        if (Little(ico, entry + 6, 2) == 32)
            ico[Little(ico, entry + 12, 4) + 14] = 24;
    }
    return ico;
}

struct IconFileCase {
    const char* name;
    std::function<QByteArray()> content;  // a null array: no file at all
    int images;                           // the 32-bit images read
};

const IconFileCase IconFiles[] = {
    {"the program's own", [] { return ProgramIco(); }, 4},
    {"missing", [] { return QByteArray(); }, 0},
    {"no icon but a picture",
     [] {
         QFile file(QStringLiteral(":/drawings/antenna_small.jpg"));
         return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?");
     },
     0},
    {"cut short after its directory", [] { return ProgramIco().left(6 + 16 * 8 + 100); }, 0},
    {"images with damaged headers", [] { return WithDamagedHeaders(ProgramIco()); }, 0},
};

TEST(IconFile, AMissingOrDamagedFileGivesAnEmptyPixmapAndIcon)
{
    ASSERT_GT(ProgramIco().size(), 6 + 16 * 8);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const IconFileCase& c : IconFiles) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(QString::fromUtf8(c.name) + QStringLiteral(".ico"));
        if (const QByteArray content = c.content(); !content.isNull()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(content), content.size());
        }
        const std::vector<QImage> images = ReadTrueColourImages(path);
        EXPECT_EQ(images.size(), static_cast<std::size_t>(c.images));
        const QPixmap image48 = Image48(images);
        const QIcon icon = IconOf(images);
        if (c.images == 0) {
            EXPECT_TRUE(image48.isNull());
            EXPECT_TRUE(icon.isNull());
        } else {
            EXPECT_EQ(image48.size(), QSize(48, 48));
            EXPECT_EQ(icon.availableSizes().size(), c.images);
        }
    }
}

}  // namespace
