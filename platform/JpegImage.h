#pragma once
// Decodes a JPEG with libjpeg itself (never through Qt's image plugins). Throws
// std::runtime_error with libjpeg's message when the data is not a readable JPEG.

#include <QByteArray>
#include <QImage>

QImage DecodeJpeg(const QByteArray& data);

// Decodes a JPEG kept in the Qt resource system, for example ":/drawings/antenna_small.jpg".
QImage LoadJpegResource(const QString& path);
