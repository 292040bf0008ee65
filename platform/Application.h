#pragma once
// The application object's services that the windows use: its title (the caption of the default
// error box) and the start-up settings that make Qt's own dialogs speak Russian.

#include <QByteArray>
#include <QFont>
#include <QString>

class QApplication;

void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

// Loads Qt's Russian translation, so that standard buttons and the print dialog read «Да», «Нет»,
// «Отмена», registers the Tahoma face where the system has one, and makes Alt with a letter that
// no accelerator takes type nothing, as on the desktop. Call once after QApplication.
void InstallPlatformServices(QApplication& app);

// The face every window is laid out for: Tahoma at 11 pixels (8 points at 96 dpi), the desktop's
// dialog face on the system the layouts were drawn for. The weight is set either way, so that a
// control given this font does not take its parent's weight.
QFont DialogFont(bool bold = false);

// A TrueType face whose bitmap strikes measure their lines as Windows measures the face: ascent
// and descent from the face's Windows metrics, rounded to the strike's pixels. Wine's Tahoma
// carries hand-tuned bitmaps for the small sizes, and Qt takes a face's line metrics from the
// strike it draws with: at 11 pixels 9 up and 2 down, lines 10 pixels apart, where Windows has
// 11 and 2, and the layouts 13-pixel lines. A file that is not such a face comes back unchanged.
QByteArray WithWindowsLineMetrics(QByteArray font);
