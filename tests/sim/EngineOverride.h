#pragma once
// MIRDEX_NEC2C names the engine while the object lives: the tests' way to a missing, slow or
// failing nec2c. Slow and failing engines are shell scripts of the test's own.

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

class TEngineOverride {
public:
    explicit TEngineOverride(const QString& program)
        : had_(qEnvironmentVariableIsSet("MIRDEX_NEC2C")), old_(qgetenv("MIRDEX_NEC2C"))
    {
        qputenv("MIRDEX_NEC2C", program.toLocal8Bit());
    }
    ~TEngineOverride()
    {
        if (had_)
            qputenv("MIRDEX_NEC2C", old_);
        else
            qunsetenv("MIRDEX_NEC2C");
    }
    TEngineOverride(const TEngineOverride&) = delete;
    TEngineOverride& operator=(const TEngineOverride&) = delete;

private:
    bool had_;
    QByteArray old_;
};

// An engine of the test's own: a shell script in a folder of its own.
class TScriptEngine {
public:
    explicit TScriptEngine(const QString& body)
    {
        path_ = folder_.filePath(QStringLiteral("engine.sh"));
        QFile file(path_);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.write(body.toUtf8());
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    TScriptEngine(const TScriptEngine&) = delete;
    TScriptEngine& operator=(const TScriptEngine&) = delete;
    QString Path() const { return path_; }

private:
    QTemporaryDir folder_;
    QString path_;
};

// The first process the script starts does `first`, every later one sleeps for half a minute:
// a sweep that ends sooner killed them.
inline QString FirstThenSleep(const QString& first, const QString& lockFolder)
{
    return QStringLiteral("if mkdir '%1/first' 2>/dev/null; then\n%2\nelse\n  exec sleep 30\nfi\n")
        .arg(lockFolder, first);
}
