#pragma once
// The program's icon, with images of 16, 24, 32 and 48 pixels. On Windows it is the icon group
// "MAINICON" of the program's own resources, each size in 256 colours and in 32-bit colour, and
// the system picks the image that suits the display; elsewhere the same pictures are the desktop
// theme's PNGs, which the program carries as ":/icons/mirdex-16.png" to "mirdex-48.png". Never
// throws; a missing or damaged resource gives an empty pixmap or icon.

#include <QIcon>
#include <QPixmap>

// The 48 x 48 image of the icon.
QPixmap LoadMainIcon48();

// Every size of the icon, for window icons.
QIcon MainIcon();
