#pragma once
// The Linux side of the icon service: the icon's 32-bit images read from an .ico file, and the
// pixmap and icon made of them. LoadMainIcon48 and MainIcon read ":/icons/mainicon.ico" once a
// run and take these; a missing or damaged file gives no images, and no images an empty pixmap
// and an empty icon. Never throws.

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <vector>

// The file's 32-bit images in the order of its directory, each decoded the right way up with its
// alpha; none from a file that is missing or no icon, and none of an image that is damaged.
std::vector<QImage> ReadTrueColourImages(const QString& path);

// The 48 x 48 one among `images`, or an empty pixmap.
QPixmap Image48(const std::vector<QImage>& images);

// All of `images`, for window icons.
QIcon IconOf(const std::vector<QImage>& images);
