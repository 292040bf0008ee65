#pragma once
// Encodes a picture as a baseline JPEG (sequential, Huffman, 8-bit, three components, no chroma
// subsampling, so that thin black lines keep their edges). Exits the tool on a libjpeg error.

#include <QByteArray>
#include <QImage>

QByteArray EncodeBaselineJpeg(const QImage& image, int quality);
