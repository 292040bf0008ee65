/*
 * Tests JPEG decoding on two kinds of input. The program's drawings are read as raw bytes, whose
 * header ReadFrame parses without the decoder, and again through LoadJpegResource, whose pixels
 * are counted. Small pictures painted in memory go through Encode and back through DecodeJpeg, so
 * the right colours are known beforehand. Data that is no whole JPEG, and a resource that does not
 * exist, must end in a std::runtime_error.
 */
#include "platform/JpegImage.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace {

// The frame header of a JPEG, read from its markers: which kind of frame it is (0xC0 baseline,
// 0xC1 extended, 0xC2 progressive, ...), its size and its number of colour components.
struct Frame {
    int marker = 0;
    int width = 0;
    int height = 0;
    int components = 0;
};

// Steps from segment to segment up to the first start-of-frame. Whatever is no JPEG or ends too
// early gives the all-zero Frame, whose marker 0 matches no real frame.
Frame ReadFrame(const QByteArray& jpeg)
{
    // Goes through unsigned char because plain char may be signed: 0xFF would then read as -1 and
    // no marker would match.
    auto byte = [&](qsizetype at) { return static_cast<int>(static_cast<unsigned char>(jpeg[at])); };
    if (jpeg.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8)
        return {};
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && byte(at) == 0xFF) {
        const int marker = byte(at + 1);
        const qsizetype length = byte(at + 2) << 8 | byte(at + 3);
        // C4, C8 and CC lie within the start-of-frame range but do not start a frame.
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // After the length come one byte of sample precision, the height, the width and the
        // component count, hence ten bytes from the marker on. A width of 295 is stored as 0x01
        // 0x27: 1 * 256 + 39.
        if (startOfFrame && at + 10 <= jpeg.size())
            return {marker, byte(at + 7) << 8 | byte(at + 8), byte(at + 5) << 8 | byte(at + 6), byte(at + 9)};
        // The length counts its own two bytes but not the marker's two. A segment at 2 with length
        // 16 is followed by one at 20.
        at += 2 + length;
    }
    return {};
}

bool IsBlack(QRgb p)
{
    // JPEG is lossy, so black and white are ranges; the greys between them count as neither.
    return qRed(p) < 64 && qGreen(p) < 64 && qBlue(p) < 64;
}

bool IsWhite(QRgb p)
{
    return qRed(p) > 240 && qGreen(p) > 240 && qBlue(p) > 240;
}

TEST(Drawings, AreBaselineColourJpegsOfBlackLinesOnWhiteAtTheirExactSizes)
{
    struct Case {
        const char* path;
        int width;
        int height;
    };
    const Case cases[] = {
        {":/drawings/antenna_small.jpg", 295, 142},
        {":/drawings/antenna_full.jpg", 524, 606},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const QByteArray data = ReadResource(QString::fromLatin1(c.path));
        ASSERT_FALSE(data.isEmpty());

        const Frame frame = ReadFrame(data);
        EXPECT_EQ(frame.marker, 0xC0) << "not a baseline frame";
        EXPECT_EQ(frame.components, 3);
        EXPECT_EQ(frame.width, c.width);
        EXPECT_EQ(frame.height, c.height);

        const QImage image = LoadJpegResource(QString::fromLatin1(c.path));
        ASSERT_EQ(image.size(), QSize(c.width, c.height));
        EXPECT_EQ(image.format(), QImage::Format_RGB888);
        qsizetype black = 0;
        qsizetype white = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                black += IsBlack(p);
                white += IsWhite(p);
            }
        }
        // For 295 x 142 this is 41890 pixels, so more than 418 must be black and more than 31417
        // white.
        const qsizetype all = qsizetype{c.width} * c.height;
        // Lines on a sheet: some black, and white for most of it.
        EXPECT_GT(black, all / 100);
        EXPECT_GT(white, all * 3 / 4);
    }
}

// A picture encoded by Qt's own writer, so that the decoder is checked against colours it did
// not make itself.
QByteArray Encode(const QImage& image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // Quality 100 keeps the coding loss small enough for the tolerances of the tests.
    image.save(&buffer, "JPEG", 100);
    return data;
}

TEST(DecodeJpeg, KeepsRedGreenAndBlueInTheirPlacesOnRowsOfOddWidth)
{
    // 37 pixels make a row of 111 bytes, which a QImage pads to 112.
    QImage source(37, 20, QImage::Format_RGB32);
    source.fill(Qt::blue);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 16; ++x)
            source.setPixel(x, y, y < 10 ? qRgb(255, 0, 0) : qRgb(0, 255, 0));

    const QImage decoded = DecodeJpeg(Encode(source));
    ASSERT_EQ(decoded.size(), source.size());
    // Tolerates the loss of JPEG but not exchanged channels, which would differ by about 255.
    auto near = [](QRgb actual, QRgb expected) {
        return std::abs(qRed(actual) - qRed(expected)) < 40 && std::abs(qGreen(actual) - qGreen(expected)) < 40
               && std::abs(qBlue(actual) - qBlue(expected)) < 40;
    };
    EXPECT_TRUE(near(decoded.pixel(3, 3), qRgb(255, 0, 0)));
    // Rows copied without the padding byte would be 16 bytes off at row 16, five pixels and one
    // channel, and green would come out as red.
    EXPECT_TRUE(near(decoded.pixel(3, 16), qRgb(0, 255, 0)));
    EXPECT_TRUE(near(decoded.pixel(33, 3), qRgb(0, 0, 255)));
    EXPECT_TRUE(near(decoded.pixel(33, 16), qRgb(0, 0, 255)));
}

TEST(DecodeJpeg, TurnsAGreyJpegIntoRgb)
{
    QImage source(8, 8, QImage::Format_Grayscale8);
    source.fill(QColor(128, 128, 128));
    const QByteArray data = Encode(source);
    // Makes sure the encoder really wrote a single component; otherwise no grey would be
    // converted.
    ASSERT_EQ(ReadFrame(data).components, 1);

    const QImage decoded = DecodeJpeg(data);
    EXPECT_EQ(decoded.format(), QImage::Format_RGB888);
    const QRgb p = decoded.pixel(4, 4);
    EXPECT_NEAR(qRed(p), 128, 3);
    // The level may move a little in coding, but the three channels must be exactly equal, or the
    // grey would have a tint.
    EXPECT_EQ(qRed(p), qGreen(p));
    EXPECT_EQ(qGreen(p), qBlue(p));
}

TEST(DecodeJpeg, ThrowsWithLibjpegsMessageOnWhatIsNotAWholeJpeg)
{
    const QByteArray drawing = ReadResource(QStringLiteral(":/drawings/antenna_small.jpg"));
    ASSERT_FALSE(drawing.isEmpty());
    const QByteArray icon = ReadResource(QStringLiteral(MIRDEX_SOURCE_DIR "/resources/mainicon.ico"));
    ASSERT_FALSE(icon.isEmpty());
    struct Case {
        const char* name;
        QByteArray data;
    };
    // The half drawing still has a valid header and fails only in its image data, where libjpeg by
    // itself merely warns and fills up the rest.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"text", QByteArray("this is not a picture at all")},
        {"icon file", icon},
        {"start of image only", QByteArray("\xFF\xD8", 2)},
        {"cut in half", drawing.left(drawing.size() / 2)},
        {"header without image data", drawing.left(700)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            DecodeJpeg(c.data);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "decoded";
        } catch (const std::runtime_error& error) {
            EXPECT_STRNE(error.what(), "");
        }
    }
    // After all those failures the decoder still works.
    EXPECT_EQ(DecodeJpeg(drawing).size(), QSize(295, 142));
}

TEST(LoadJpegResource, ThrowsForAMissingResource)
{
    EXPECT_THROW(LoadJpegResource(QStringLiteral(":/drawings/none.jpg")), std::runtime_error);
}

}  // namespace
