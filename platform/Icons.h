#pragma once
// The program's icon, the icon group "MAINICON" with images of 16, 24, 32 and 48 pixels, each in
// 256 colours and in 32-bit colour. On Windows the system loads it from the program's own
// resources and picks the image that suits the display; elsewhere its 32-bit images are read from
// the copy the program carries as ":/icons/mainicon.ico". Never throws; a missing or damaged
// resource gives an empty pixmap or icon.

#include <QIcon>
#include <QPixmap>

// The 48 x 48 image of the icon.
QPixmap LoadMainIcon48();

// Every size of the icon, for window icons.
QIcon MainIcon();
