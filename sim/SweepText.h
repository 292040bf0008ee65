#pragma once
// A sweep as the simulation window writes it: the table's captions and cells, the line of one
// frequency, the summary line and the line that tells what a run will cost.
// Numbers are written with "." whatever the locale, rounded to the digits each column gives (the
// frequency to 0.001 MHz, the rest to 0.01). No Qt; never throws but for want of memory.

#include "sim/Sweep.h"

#include <array>
#include <string>
#include <vector>

inline constexpr int SweepColumnCount = 6;

// «Частота, МГц», «R, Ом», «X, Ом», «КСВ», «Усиление, dBi», «Вперед/назад, дБ».
const std::array<std::string, SweepColumnCount>& SweepCaptions();

// `x` rounded to `decimals` (the nearest, an exact tie to even) and written in fixed notation:
// "140.000", "-3.25", "0.00" (never "-0.00").
// An infinity or a NaN is an empty text: a spreadsheet takes an empty cell as no value, where a
// made-up large number would spoil its charts and sums.
std::string FixedNumber(double x, int decimals);

// The six cells of a frequency's row, in the order of the captions.
std::array<std::string, SweepColumnCount> SweepRow(const TSweepPoint& point);

// One frequency in a line: «205.125 МГц: Z = 48.20 - j3.10 Ом, КСВ 1.07, усиление 7.12 dBi,
// вперед/назад 18.30 дБ»; an infinite SWR reads «КСВ ∞».
std::string SweepPointLine(const TSweepPoint& point);

// «Усиление от 5.70 до 8.70 dBi; наибольший КСВ 11.50 на 205.125 МГц»; empty for an empty sweep.
std::string SweepSummaryLine(const std::vector<TSweepPoint>& points);

// What a run will cost: «Сегментов: 1563, время расчета около 40 с» (minutes from 100 s up, «меньше
// секунды» below half a second).
std::string SweepCostLine(int segments, double seconds);

// The boom as the model takes it and as the design procedure does: «Бум как линия: 100.4 Ом (по
// формуле расчета 120.9 Ом)».
std::string BoomLineText(double impedance, double procedureImpedance);
