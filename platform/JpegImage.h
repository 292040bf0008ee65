#pragma once
// Decodes a JPEG with libjpeg itself (never through Qt's image plugins). Throws
// std::runtime_error with libjpeg's message when the data is not a readable JPEG.

#include <QByteArray>
#include <QImage>

QImage DecodeJpeg(const QByteArray& data);

// The bytes of a file kept in the Qt resource system, for example ":/drawings/antenna_small.jpg".
// Throws std::runtime_error when there is none.
QByteArray ReadResource(const QString& path);

// Decodes a JPEG kept in the Qt resource system.
QImage LoadJpegResource(const QString& path);
