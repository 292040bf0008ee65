/*
 * Looks up nec2c, taking an environment override before the PATH.
 */
#include "platform/NecProgram.h"

#include <QFileInfo>
#include <QStandardPaths>

QString NecProgram()
{
    const QString chosen = qEnvironmentVariable("MIRDEX_NEC2C");
    // An override naming no file ends the search, without trying the PATH.
    if (!chosen.isEmpty())
        return QFileInfo(chosen).isFile() ? chosen : QString();
    return QStandardPaths::findExecutable(QStringLiteral("nec2c"));
}
