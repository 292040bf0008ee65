#pragma once
// The program's icon, the resource "MAINICON".

#include <QIcon>
#include <QPixmap>

// The 48 x 48 image of the icon.
QPixmap LoadMainIcon48();

// Every size of the icon, for window icons.
QIcon MainIcon();
