#include "tools/IconFile.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

namespace {

// The antenna's proportions at one icon size, chosen by hand so that every line falls on whole
// pixels. The smallest sizes carry fewer elements, so that the crowded front ones keep a clear
// pixel between them.
struct IconLayout {
    int elements;
    int lineWidth;    // of elements and boom halves
    int boomGap;      // between the two boom halves
    int margin;       // from the tile's edge to the antenna
    double shortest;  // the shortest element over the longest
};

IconLayout LayoutFor(int size)
{
    switch (size) {
    case 16: return {4, 1, 1, 2, 0.45};
    case 24: return {5, 1, 1, 3, 0.4};
    case 32: return {5, 2, 2, 3, 0.45};
    default: return {7, 2, 2, 5, 0.4};
    }
}

}  // namespace

QImage DrawIcon(int size)
{
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);

    // The tile: a rounded square, light sky at the top to white, with a blue-grey rim.
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = size / 6.0;
    QLinearGradient sky(0, 0, 0, size);
    sky.setColorAt(0, QColor(0xd6, 0xe6, 0xf7));
    sky.setColorAt(1, QColor(0xff, 0xff, 0xff));
    painter.setPen(QPen(QColor(0x4a, 0x6f, 0x9c), 1));
    painter.setBrush(sky);
    painter.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), radius, radius);
    painter.setRenderHint(QPainter::Antialiasing, false);

    const IconLayout layout = LayoutFor(size);
    const int inner = size - 2 * layout.margin;
    const int boomThickness = 2 * layout.lineWidth + layout.boomGap;
    const int boomTop = (size - boomThickness) / 2;

    // Element n is Tau^n the first one; the spacing follows the length, so the elements crowd
    // together towards the front (right) like on the real antenna. The boom runs on past both
    // ends, and the feed point sits at its front end.
    const int boomLeft = layout.margin - 1;
    const int boomRight = size - layout.margin;
    const int firstX = layout.margin + layout.lineWidth / 2;
    const int lastX = boomRight - 2 * layout.lineWidth - 1;
    const double tau = std::pow(layout.shortest, 1.0 / (layout.elements - 1));
    double weights = 0;
    for (int i = 0; i + 1 < layout.elements; ++i)
        weights += std::pow(tau, i);
    double x = firstX;
    const QColor element(0x1b, 0x3d, 0x8a);
    for (int i = 0; i < layout.elements; ++i) {
        const double share = std::pow(tau, i);
        int length = static_cast<int>(std::lround(inner * share));
        length -= (length - boomThickness) % 2;  // the same overhang above and below the boom
        const int left = static_cast<int>(std::lround(x));
        painter.fillRect(left, boomTop - (length - boomThickness) / 2, layout.lineWidth, length, element);
        x += (lastX - firstX) * share / weights;
    }

    const QColor boom(0x26, 0x26, 0x26);
    painter.fillRect(boomLeft, boomTop, boomRight - boomLeft, layout.lineWidth, boom);
    painter.fillRect(boomLeft, boomTop + layout.lineWidth + layout.boomGap, boomRight - boomLeft, layout.lineWidth, boom);
    painter.fillRect(boomRight - layout.lineWidth, boomTop, layout.lineWidth + size / 24, boomThickness,
                     QColor(0xd2, 0x3c, 0x1e));
    return icon.convertToFormat(QImage::Format_ARGB32);
}

namespace {

void Put16(QByteArray& out, std::uint32_t value)
{
    out.append(static_cast<char>(value & 0xff));
    out.append(static_cast<char>((value >> 8) & 0xff));
}

void Put32(QByteArray& out, std::uint32_t value)
{
    Put16(out, value & 0xffff);
    Put16(out, value >> 16);
}

void PutBitmapHeader(QByteArray& out, int size, int bits, std::uint32_t imageBytes, std::uint32_t colours)
{
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(size));
    Put32(out, static_cast<std::uint32_t>(2 * size));  // colour bitmap and AND mask together
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(bits));
    Put32(out, 0);  // BI_RGB
    Put32(out, imageBytes);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, colours);
    Put32(out, 0);
}

bool Opaque(QRgb pixel)
{
    return qAlpha(pixel) >= 128;
}

// The AND mask: one bit per pixel, set where the picture is transparent, rows from the bottom.
QByteArray Mask(const QImage& picture)
{
    const int stride = (picture.width() + 31) / 32 * 4;
    QByteArray mask;
    for (int y = picture.height() - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < picture.width(); ++x)
            if (!Opaque(picture.pixel(x, y)))
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        mask += row;
    }
    return mask;
}

QByteArray TrueColourImage(const QImage& picture)
{
    const int size = picture.width();
    QByteArray pixels;
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            const QRgb p = picture.pixel(x, y);
            pixels.append(static_cast<char>(qBlue(p)));
            pixels.append(static_cast<char>(qGreen(p)));
            pixels.append(static_cast<char>(qRed(p)));
            pixels.append(static_cast<char>(qAlpha(p)));
        }
    }
    const QByteArray mask = Mask(picture);
    QByteArray image;
    PutBitmapHeader(image, size, 32, static_cast<std::uint32_t>(pixels.size() + mask.size()), 0);
    return image + pixels + mask;
}

// The 256-colour image: the picture's opaque colours, the most frequent first; a picture with
// more than 255 of them has the rest mapped to the nearest kept colour. Index 0 stays black for
// the transparent pixels, which the mask hides.
QByteArray PaletteImage(const QImage& picture)
{
    const int size = picture.width();
    std::map<QRgb, int> counts;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (Opaque(picture.pixel(x, y)))
                ++counts[picture.pixel(x, y) | 0xff000000u];
    std::vector<std::pair<int, QRgb>> byFrequency;
    for (const auto& [colour, count] : counts)
        byFrequency.emplace_back(-count, colour);
    std::sort(byFrequency.begin(), byFrequency.end());
    std::vector<QRgb> palette{qRgb(0, 0, 0)};
    for (const auto& entry : byFrequency)
        if (palette.size() < 256)
            palette.push_back(entry.second);

    auto nearest = [&](QRgb colour) {
        int best = 1;
        int bestDistance = 1 << 30;
        for (int i = 1; i < static_cast<int>(palette.size()); ++i) {
            const int dr = qRed(colour) - qRed(palette[i]);
            const int dg = qGreen(colour) - qGreen(palette[i]);
            const int db = qBlue(colour) - qBlue(palette[i]);
            const int distance = dr * dr + dg * dg + db * db;
            if (distance < bestDistance) {
                best = i;
                bestDistance = distance;
            }
        }
        return best;
    };

    const int stride = (size + 3) / 4 * 4;
    QByteArray indices;
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < size; ++x) {
            const QRgb p = picture.pixel(x, y);
            if (Opaque(p))
                row[x] = static_cast<char>(nearest(p | 0xff000000u));
        }
        indices += row;
    }

    QByteArray colourTable;
    for (std::size_t i = 0; i < 256; ++i) {
        const QRgb c = i < palette.size() ? palette[i] : qRgb(0, 0, 0);
        colourTable.append(static_cast<char>(qBlue(c)));
        colourTable.append(static_cast<char>(qGreen(c)));
        colourTable.append(static_cast<char>(qRed(c)));
        colourTable.append('\0');
    }
    const QByteArray mask = Mask(picture);
    QByteArray image;
    PutBitmapHeader(image, size, 8, static_cast<std::uint32_t>(indices.size() + mask.size()), 256);
    return image + colourTable + indices + mask;
}

}  // namespace

QByteArray WriteIco(const std::vector<QImage>& pictures)
{
    struct Entry {
        int size;
        int bits;
        QByteArray data;
    };
    std::vector<Entry> entries;
    for (const QImage& picture : pictures)
        entries.push_back({picture.width(), 8, PaletteImage(picture)});
    for (const QImage& picture : pictures)
        entries.push_back({picture.width(), 32, TrueColourImage(picture)});

    QByteArray ico;
    Put16(ico, 0);
    Put16(ico, 1);  // an icon, not a cursor
    Put16(ico, static_cast<std::uint32_t>(entries.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(entries.size());
    for (const Entry& entry : entries) {
        ico.append(static_cast<char>(entry.size));
        ico.append(static_cast<char>(entry.size));
        ico.append('\0');  // colour count: 0 for 256 colours and more
        ico.append('\0');
        Put16(ico, 1);
        Put16(ico, static_cast<std::uint32_t>(entry.bits));
        Put32(ico, static_cast<std::uint32_t>(entry.data.size()));
        Put32(ico, offset);
        offset += static_cast<std::uint32_t>(entry.data.size());
    }
    for (const Entry& entry : entries)
        ico += entry.data;
    return ico;
}
