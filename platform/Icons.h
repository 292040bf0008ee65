#pragma once
// The program's icon, the resource "MAINICON" (":/icons/mainicon.ico"), read from its 32-bit
// images. Never throws; a missing or damaged resource gives an empty pixmap or icon.

#include <QIcon>
#include <QPixmap>

// The 48 x 48 image of the icon.
QPixmap LoadMainIcon48();

// Every size of the icon, for window icons.
QIcon MainIcon();
