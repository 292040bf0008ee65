#pragma once
// The application object's services that the windows use: its title (the caption of the default
// error box) and the start-up settings that make Qt's own dialogs speak Russian.

#include <QString>

class QApplication;

void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

// Loads Qt's Russian translation, so that standard buttons and the print dialog read «Да», «Нет»,
// «Отмена», and registers the Tahoma face where the system has one. Call once after QApplication.
void InstallPlatformServices(QApplication& app);
