#pragma once
// Runs one of poppler's tools (pdfinfo, pdfimages, pdftoppm) and returns what it printed; empty
// when the tool is missing or failed.

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

inline QString Poppler(const QString& tool, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return {};
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished() || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}
