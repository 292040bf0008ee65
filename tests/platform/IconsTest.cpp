#include "platform/Icons.h"
#include "tests/platform/IcoFile.h"

#include <QFile>
#include <QImageReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

namespace {

TEST(MainIcon, HoldsEverySizeIn256ColoursAndIn32BitColourAsBitmaps)
{
    const QByteArray ico = ProgramIco();
    ASSERT_GE(ico.size(), 6);
    ASSERT_EQ(Little(ico, 2, 2), 1u) << "not an icon";
    const std::uint32_t count = Little(ico, 4, 2);
    ASSERT_EQ(count, 8u);

    std::set<std::pair<int, int>> found;  // size, bits per pixel
    for (std::uint32_t i = 0; i < count; ++i) {
        const qsizetype entry = 6 + 16 * qsizetype{i};
        const int size = static_cast<int>(Little(ico, entry, 1));
        const int bits = static_cast<int>(Little(ico, entry + 6, 2));
        const std::uint32_t length = Little(ico, entry + 8, 4);
        const std::uint32_t offset = Little(ico, entry + 12, 4);
        SCOPED_TRACE(testing::Message() << size << " px, " << bits << " bits");
        ASSERT_LE(qsizetype{offset} + length, ico.size());
        // A bitmap, not a PNG, whose header agrees with the directory.
        EXPECT_EQ(Little(ico, offset, 4), 40u);
        EXPECT_EQ(Little(ico, offset + 4, 4), static_cast<std::uint32_t>(size));
        EXPECT_EQ(Little(ico, offset + 8, 4), static_cast<std::uint32_t>(2 * size));
        EXPECT_EQ(Little(ico, offset + 14, 2), static_cast<std::uint32_t>(bits));
        found.insert({size, bits});
    }
    const std::set<std::pair<int, int>> expected{{16, 8}, {24, 8}, {32, 8}, {48, 8},
                                                 {16, 32}, {24, 32}, {32, 32}, {48, 32}};
    EXPECT_EQ(found, expected);
}

// The 48-pixel image is the 32-bit one, decoded the right way up and with its alpha: the
// generator wrote the same picture as the theme's PNG. A pixmap keeps its colours premultiplied
// by the alpha, and how a semi-transparent pixel comes back out of that depends on the processor
// Qt's conversion runs on; so the picture as drawn takes the same way into a pixmap and back.
TEST(LoadMainIcon48, GivesThe32BitImageExactlyAsDrawn)
{
    const QPixmap icon = LoadMainIcon48();
    ASSERT_FALSE(icon.isNull());
    ASSERT_EQ(icon.size(), QSize(48, 48));
    const QImage drawn(QStringLiteral(MIRDEX_SOURCE_DIR "/resources/icons/mirdex-48.png"));
    ASSERT_FALSE(drawn.isNull());
    // Compared as a pixmap holds it, premultiplied, and the picture as drawn takes the same way
    // into a pixmap: taking the alpha back out rounds differently in Qt's processor-specific
    // paths (one channel of one pixel by one on some processors and under Windows).
    const QImage drawnAsPixmap = QPixmap::fromImage(drawn.convertToFormat(QImage::Format_ARGB32)).toImage();
    EXPECT_EQ(icon.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
              drawnAsPixmap.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

// Another reader of the format, Qt's own, sees the same eight images, and the 256-colour ones
// show the same picture as the 32-bit ones where both are opaque.
TEST(MainIcon, ReadsWithQtsIcoReaderAndBothDepthsShowTheSamePicture)
{
    if (!QImageReader::supportedImageFormats().contains("ico"))
        GTEST_SKIP() << "Qt's ICO plugin is not installed";
    QImageReader reader(QStringLiteral(":/icons/mainicon.ico"));
    ASSERT_EQ(reader.imageCount(), 8);
    std::vector<QImage> images;
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(reader.jumpToImage(i));
        images.push_back(reader.read().convertToFormat(QImage::Format_ARGB32));
    }
    for (int size : {16, 24, 32, 48}) {
        SCOPED_TRACE(size);
        std::vector<QImage> pair;
        std::copy_if(images.begin(), images.end(), std::back_inserter(pair),
                     [&](const QImage& image) { return image.width() == size && image.height() == size; });
        ASSERT_EQ(pair.size(), 2u);
        int worst = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb a = pair[0].pixel(x, y);
                const QRgb b = pair[1].pixel(x, y);
                if (qAlpha(a) == 255 && qAlpha(b) == 255)
                    worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                      std::abs(qBlue(a) - qBlue(b))});
            }
        }
        EXPECT_LE(worst, 16);
    }
}

TEST(MainIcon, OffersEverySizeToWindowIcons)
{
    const QList<QSize> sizes = MainIcon().availableSizes();
    EXPECT_EQ(sizes.size(), 4);
    for (int size : {16, 24, 32, 48})
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
}

}  // namespace
