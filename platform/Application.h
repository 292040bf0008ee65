#pragma once
// The application object's services that the windows use: its title (the caption of the default
// error box) and the start-up settings that make Qt's own dialogs speak Russian.

#include <QFont>
#include <QString>

class QApplication;

void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

// Loads Qt's Russian translation, so that standard buttons and the print dialog read «Да», «Нет»,
// «Отмена», registers the Tahoma face where the system has one, and makes Alt with a letter that
// no accelerator takes type nothing, as on the desktop. Call once after QApplication.
void InstallPlatformServices(QApplication& app);

// The windows are laid out for Tahoma at 11 pixels. Windows has it, and nothing is registered
// there; on Linux Wine's metric-compatible face stands in when it is installed, and fontconfig's
// substitute otherwise. Part of InstallPlatformServices.
void RegisterTahoma();

// The face every window is laid out for: Tahoma at 11 pixels (8 points at 96 dpi), the desktop's
// dialog face on the system the layouts were drawn for. The weight is set either way, so that a
// control given this font does not take its parent's weight.
QFont DialogFont(bool bold = false);
