#include "platform/NecProgram.h"

#include <QCoreApplication>
#include <QFileInfo>

QString NecProgram()
{
    const QString chosen = qEnvironmentVariable("MIRDEX_NEC2C");
    if (!chosen.isEmpty())
        return QFileInfo(chosen).isFile() ? chosen : QString();
    // The setup and the zip put nec2c.exe beside the program; a PATH search could find another.
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/nec2c.exe");
    return QFileInfo(beside).isFile() ? beside : QString();
}
