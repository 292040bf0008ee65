#pragma once
// The program keeps its texts as UTF-8 (string resources, messages, results); Qt shows QStrings.

#include <QString>

#include <string_view>

inline QString FromUtf8(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
