#include "platform/NecProgram.h"

#include <QStandardPaths>

QString NecProgram()
{
    const QString chosen = qEnvironmentVariable("MIRDEX_NEC2C");
    if (!chosen.isEmpty())
        return chosen;
    return QStandardPaths::findExecutable(QStringLiteral("nec2c"));
}
