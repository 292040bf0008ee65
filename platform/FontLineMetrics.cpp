#include "platform/FontLineMetrics.h"

#include <algorithm>
#include <utility>

namespace {

// Big-endian fields of a font file; 0 outside it, so that a damaged file changes nothing.
quint32 Field(const QByteArray& font, qsizetype at, int bytes)
{
    if (at < 0 || at > font.size() - bytes)
        return 0;
    quint32 value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | static_cast<quint8>(font[at + i]);
    return value;
}

// Where the table with this tag starts and how long it is; {0, 0} when there is none.
std::pair<qsizetype, qsizetype> Table(const QByteArray& font, const char* tag)
{
    const qsizetype tables = Field(font, 4, 2);
    for (qsizetype record = 12; record < 12 + 16 * tables && record <= font.size() - 16; record += 16) {
        if (font.mid(record, 4) == QByteArray(tag, 4)) {
            const qsizetype offset = Field(font, record + 8, 4);
            const qsizetype length = Field(font, record + 12, 4);
            if (offset <= font.size() && length <= font.size() - offset)
                return {offset, length};
            return {0, 0};
        }
    }
    return {0, 0};
}

}  // namespace

QByteArray WithWindowsLineMetrics(QByteArray font)
{
    const auto [head, headLength] = Table(font, "head");
    const auto [os2, os2Length] = Table(font, "OS/2");
    const auto [eblc, eblcLength] = Table(font, "EBLC");
    // unitsPerEm at 18 of head; usWinAscent and usWinDescent at 74 and 76 of OS/2.
    if (headLength < 20 || os2Length < 78 || eblcLength < 8)
        return font;
    const qint64 unitsPerEm = Field(font, head + 18, 2);
    const qint64 winAscent = Field(font, os2 + 74, 2);
    const qint64 winDescent = Field(font, os2 + 76, 2);
    if (unitsPerEm == 0)
        return font;
    // The bitmap strikes, 48 bytes each from offset 8: the horizontal line metrics' ascender and
    // descender (signed bytes) at 16 and 17, the strike's vertical size in pixels at 45.
    constexpr qsizetype StrikeSize = 48;
    const qsizetype strikes = Field(font, eblc + 4, 4);
    for (qsizetype i = 0; i < strikes && 8 + (i + 1) * StrikeSize <= eblcLength; ++i) {
        const qsizetype strike = eblc + 8 + i * StrikeSize;
        const qint64 ppem = Field(font, strike + 45, 1);
        const auto pixels = [&](qint64 units) { return (units * ppem * 2 + unitsPerEm) / (2 * unitsPerEm); };
        font[strike + 16] = static_cast<char>(std::min<qint64>(pixels(winAscent), 127));
        font[strike + 17] = static_cast<char>(-std::min<qint64>(pixels(winDescent), 127));
    }
    return font;
}
