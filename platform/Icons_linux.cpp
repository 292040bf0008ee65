#include "platform/Icons.h"
#include "platform/Icons_linux.h"

#include <utility>
#include <vector>

namespace {

// Read once a run: the window icon, the main window's banner and the About window all show them.
const std::vector<QImage>& IconImages()
{
    static const std::vector<QImage> images = ReadIconImages(QStringLiteral(":/icons"));
    return images;
}

}  // namespace

std::vector<QImage> ReadIconImages(const QString& folder)
{
    std::vector<QImage> images;
    for (const int size : {16, 24, 32, 48}) {
        QImage image;
        // As a PNG only: Qt would read any other picture under that name just as well.
        if (image.load(QStringLiteral("%1/mirdex-%2.png").arg(folder).arg(size), "PNG")
            && image.size() == QSize(size, size))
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
    return Image48(IconImages());
}

QIcon MainIcon()
{
    return IconOf(IconImages());
}
