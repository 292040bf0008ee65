#pragma once
// The program's icon: the picture at each size, and the .ico file that holds every size twice,
// as a 256-colour palette bitmap and as a 32-bit bitmap with alpha.

#include <QByteArray>
#include <QImage>

#include <vector>

// A twin boom with elements growing shorter towards the front, on a light tile; size x size.
QImage DrawIcon(int size);

// The .ico: for every picture an 8-bit palette image (transparency from the AND mask only) and a
// 32-bit BGRA image, both as uncompressed bitmaps.
QByteArray WriteIco(const std::vector<QImage>& pictures);
