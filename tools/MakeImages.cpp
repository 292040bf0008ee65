// Writes the program's pictures into the resources folder given as the only argument:
// the two drawings, the icon with every size and colour depth, and the desktop theme's PNGs.
// Their output is committed; run this again only when a picture changes.

#include "tools/Drawings.h"
#include "tools/IconFile.h"
#include "tools/JpegWriter.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <vector>

namespace {

bool Write(const QString& path, const QByteArray& data)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s RESOURCES-FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() || !folder.mkpath(QStringLiteral("icons"))) {
        std::fprintf(stderr, "no folder %s\n", argv[1]);
        return 1;
    }

    constexpr int Quality = 92;
    bool written = Write(folder.filePath(QStringLiteral("antenna_small.jpg")), EncodeBaselineJpeg(DrawSmallAntenna(), Quality));
    written = Write(folder.filePath(QStringLiteral("antenna_full.jpg")), EncodeBaselineJpeg(DrawFullAntenna(), Quality)) && written;

    std::vector<QImage> icons;
    for (int size : {16, 24, 32, 48}) {
        icons.push_back(DrawIcon(size));
        const QString png = folder.filePath(QStringLiteral("icons/mirdex-%1.png").arg(size));
        if (!icons.back().save(png, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(png));
            written = false;
        }
    }
    written = Write(folder.filePath(QStringLiteral("mainicon.ico")), WriteIco(icons)) && written;
    return written ? 0 : 1;
}
