#pragma once
// MIRDEX_NEC2C names the engine while the object lives: the tests' way to a missing, slow or
// failing nec2c.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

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
