#include "platform/Icons.h"
#include "platform/Icons_linux.h"

#include <QFile>
#include <QImage>

#include <cstdint>
#include <vector>

namespace {

std::uint32_t Read16(const QByteArray& data, qsizetype at)
{
    return static_cast<std::uint8_t>(data[at]) | static_cast<std::uint32_t>(static_cast<std::uint8_t>(data[at + 1])) << 8;
}

std::uint32_t Read32(const QByteArray& data, qsizetype at)
{
    return Read16(data, at) | Read16(data, at + 2) << 16;
}

// The icon's 32-bit images, read from the .ico by hand: the choice between the 256-colour and the
// 32-bit image of one size needs the bit count of the directory entry, which Qt's ICO plugin does
// not pass on, and a deployed program need not carry that plugin at all. Each image is a
// BITMAPINFOHEADER, BGRA rows from the bottom up, then the AND mask.
QImage ReadTrueColourImage(const QByteArray& data, std::uint32_t offset, std::uint32_t length)
{
    if (offset > static_cast<std::uint32_t>(data.size()) || length > static_cast<std::uint32_t>(data.size()) - offset)
        return {};
    const QByteArray entry = data.mid(offset, length);
    if (entry.startsWith("\x89PNG"))
        return QImage::fromData(entry, "PNG").convertToFormat(QImage::Format_ARGB32);
    if (entry.size() < 40 || Read32(entry, 0) != 40 || Read16(entry, 14) != 32 || Read32(entry, 16) != 0)
        return {};
    const int width = static_cast<int>(Read32(entry, 4));
    const int height = static_cast<int>(Read32(entry, 8)) / 2;  // the header counts both bitmaps
    if (width <= 0 || width > 256 || height <= 0 || height > 256)
        return {};
    const qsizetype colourBytes = qsizetype{width} * height * 4;
    const qsizetype maskStride = (width + 31) / 32 * 4;
    if (entry.size() < 40 + colourBytes + maskStride * height)
        return {};

    QImage image(width, height, QImage::Format_ARGB32);
    const auto* colours = reinterpret_cast<const std::uint8_t*>(entry.constData()) + 40;
    const auto* mask = colours + colourBytes;
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* source = colours + qsizetype{height - 1 - y} * width * 4;
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x, source += 4) {
            target[x] = qRgba(source[2], source[1], source[0], source[3]);
            anyAlpha = anyAlpha || source[3] != 0;
        }
    }
    // Old 32-bit images leave the alpha bytes at zero and rely on the mask alone.
    if (!anyAlpha) {
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* row = mask + qsizetype{height - 1 - y} * maskStride;
            auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const bool transparent = (row[x / 8] >> (7 - x % 8)) & 1;
                target[x] = transparent ? qRgba(0, 0, 0, 0) : (target[x] | 0xff000000u);
            }
        }
    }
    return image;
}

// Read once a run: the window icon, the main window's banner and the About window all show them.
const std::vector<QImage>& TrueColourImages()
{
    static const std::vector<QImage> images = ReadTrueColourImages(QStringLiteral(":/icons/mainicon.ico"));
    return images;
}

}  // namespace

std::vector<QImage> ReadTrueColourImages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    if (data.size() < 6 || Read16(data, 0) != 0 || Read16(data, 2) != 1)
        return {};
    const std::uint32_t count = Read16(data, 4);
    std::vector<QImage> images;
    for (std::uint32_t i = 0; i < count && 6 + 16 * (i + 1) <= static_cast<std::uint32_t>(data.size()); ++i) {
        const qsizetype entry = 6 + 16 * qsizetype{i};
        if (Read16(data, entry + 6) != 32)
            continue;
        QImage image = ReadTrueColourImage(data, Read32(data, entry + 12), Read32(data, entry + 8));
        if (!image.isNull())
            images.push_back(std::move(image));
    }
    return images;
}

QPixmap Image48(const std::vector<QImage>& images)
{
    for (const QImage& image : images)
        if (image.width() == 48 && image.height() == 48)
            return QPixmap::fromImage(image);
    return {};
}

QIcon IconOf(const std::vector<QImage>& images)
{
    QIcon icon;
    for (const QImage& image : images)
        icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

QPixmap LoadMainIcon48()
{
    return Image48(TrueColourImages());
}

QIcon MainIcon()
{
    return IconOf(TrueColourImages());
}
