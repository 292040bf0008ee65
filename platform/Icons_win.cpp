#include "platform/Icons.h"

#include <QImage>

#include <windows.h>

namespace {

// The icon group of the program's own resources at one size, in the default colour mode and with
// no other loading option: the system picks the image of that size that suits the display, on any
// display of today the 32-bit one with its alpha.
QImage LoadIconImage(int size)
{
    const auto icon = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    if (!icon)
        return {};
    QImage image = QImage::fromHICON(icon);
    DestroyIcon(icon);
    return image;
}

}  // namespace

QPixmap LoadMainIcon48()
{
    const QImage image = LoadIconImage(48);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

QIcon MainIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48}) {
        const QImage image = LoadIconImage(size);
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
