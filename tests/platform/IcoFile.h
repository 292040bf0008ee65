#pragma once
// The program's .ico as the program carries it, and the little-endian fields of its directory and
// image headers, for the icon tests.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>

inline QByteArray ProgramIco()
{
    QFile file(QStringLiteral(":/icons/mainicon.ico"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The unsigned number of `bytes` bytes at `at`, lowest byte first.
inline std::uint32_t Little(const QByteArray& data, qsizetype at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(data[at + i]);
    return value;
}
