#pragma once
// Returns a TrueType face whose bitmap strikes measure their lines as Windows measures the face:
// ascent and descent from the face's Windows metrics, rounded to the strike's pixels. Wine's Tahoma
// carries hand-tuned bitmaps for the small sizes, and Qt takes a face's line metrics from the
// strike it draws with: at 11 pixels 9 up and 2 down, lines 10 pixels apart, where Windows has
// 11 and 2, and the layouts 13-pixel lines. A file that is not such a face comes back unchanged.

#include <QByteArray>

QByteArray WithWindowsLineMetrics(QByteArray font);
