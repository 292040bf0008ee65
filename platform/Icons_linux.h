#pragma once
// The Linux side of the icon service: the icon's images read from the PNGs of the desktop theme,
// "mirdex-16.png" to "mirdex-48.png", and the pixmap and icon made of them. LoadMainIcon48 and
// MainIcon read the copies the program carries in ":/icons" once a run and take these; a missing
// or damaged file gives no image, and no images an empty pixmap and an empty icon. Never throws.

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <vector>

// The images of "<folder>/mirdex-16.png" to "mirdex-48.png", smallest first; none of a file that
// is missing, no PNG, damaged or not of the size its name gives.
std::vector<QImage> ReadIconImages(const QString& folder);

// The 48 x 48 one among `images`, or an empty pixmap.
QPixmap Image48(const std::vector<QImage>& images);

// All of `images`, for window icons.
QIcon IconOf(const std::vector<QImage>& images);
