// The line metrics that Wine's Tahoma is given, on faces made up to the byte.

#include "platform/FontLineMetrics.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

// A face reduced to what the line metrics need: a table directory, head (units per em), OS/2
// (the Windows ascent and descent) and EBLC with one 48-byte record per bitmap strike.
QByteArray FaceWithStrikes(std::initializer_list<int> ppems, quint16 unitsPerEm = 2048)
{
    // Filler where the line metrics need nothing, so that a stray write shows.
    QByteArray head(54, '\x55');
    QByteArray os2(96, '\x55');
    QByteArray eblc(8 + 48 * static_cast<int>(ppems.size()), '\0');
    const auto put = [](QByteArray& data, int at, quint32 value, int bytes) {
        for (int i = bytes - 1; i >= 0; --i, value >>= 8)
            data[at + i] = static_cast<char>(value & 0xFF);
    };
    put(head, 18, unitsPerEm, 2);
    put(os2, 74, 2049, 2);
    put(os2, 76, 423, 2);
    put(eblc, 4, static_cast<quint32>(ppems.size()), 4);
    int strike = 8;
    for (const int ppem : ppems) {
        eblc[strike + 16] = 9;  // what Wine's Tahoma says at 11 pixels
        eblc[strike + 17] = -2;
        eblc[strike + 45] = static_cast<char>(ppem);
        strike += 48;
    }
    QByteArray font(12 + 16 * 3, '\0');
    put(font, 4, 3, 2);
    int record = 12;
    for (const auto& [tag, table] : {std::pair<const char*, QByteArray*>{"EBLC", &eblc}, {"OS/2", &os2}, {"head", &head}}) {
        font.replace(record, 4, tag);
        put(font, record + 8, static_cast<quint32>(font.size()), 4);
        put(font, record + 12, static_cast<quint32>(table->size()), 4);
        font += *table;
        record += 16;
    }
    return font;
}

// The face as it must come back: the ascender and descender of its first strikes replaced, every
// other byte as it was. EBLC is the first table.
QByteArray WithStrikeLines(QByteArray face, std::initializer_list<std::pair<int, int>> lines)
{
    qsizetype strike = 12 + 16 * 3 + 8;
    for (const auto& [up, down] : lines) {
        face[strike + 16] = static_cast<char>(up);
        face[strike + 17] = static_cast<char>(down);
        strike += 48;
    }
    return face;
}

TEST(WindowsLineMetrics, EachStrikeTakesTheWindowsAscentAndDescentAtItsSize)
{
    const QByteArray face = FaceWithStrikes({8, 11, 16});
    // 2049 and 423 of 2048 units: at 8 pixels 8.004 and 1.65, at 11 pixels 11.005 and 2.27, at
    // 16 pixels 16.008 and 3.30.
    EXPECT_EQ(WithWindowsLineMetrics(face), WithStrikeLines(face, {{8, -2}, {11, -2}, {16, -3}}));
}

TEST(WindowsLineMetrics, AStrikeCountBeyondTheTableChangesOnlyTheStrikesThatAreThere)
{
    QByteArray face = FaceWithStrikes({11});
    // 1000 strikes claimed in the EBLC header, one present; the tables after it must stay whole.
    face[12 + 16 * 3 + 6] = static_cast<char>(0x03);
    face[12 + 16 * 3 + 7] = static_cast<char>(0xE8);
    EXPECT_EQ(WithWindowsLineMetrics(face), WithStrikeLines(face, {{11, -2}}));
}

TEST(WindowsLineMetrics, ADamagedOrForeignFileComesBackUnchanged)
{
    const QByteArray face = FaceWithStrikes({11});
    const QByteArray cases[] = {
        {},
        QByteArray("not a font at all"),
        face.left(12 + 16 * 3),           // the directory without its tables
        face.left(face.size() - 1),       // the last table cut short
        FaceWithStrikes({11}, 0),         // no units per em
    };
    for (const QByteArray& data : cases)
        EXPECT_EQ(WithWindowsLineMetrics(data), data) << data.size();
}

}  // namespace
