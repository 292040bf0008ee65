#include "sim/NecOutput.h"

#include "sim/SimSettings.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <optional>

namespace {

// A line without its trailing blanks and carriage return.
std::string_view TrimRight(std::string_view line)
{
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t'))
        line.remove_suffix(1);
    return line;
}

std::string_view Trim(std::string_view line)
{
    line = TrimRight(line);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    return line;
}

bool Contains(std::string_view line, std::string_view what)
{
    return line.find(what) != std::string_view::npos;
}

// The blank-separated fields of a line, at most `count` of them.
template <std::size_t N>
std::size_t SplitFields(std::string_view line, std::array<std::string_view, N>& fields)
{
    std::size_t count = 0;
    std::size_t at = 0;
    while (count < N) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r'))
            ++at;
        if (at == line.size())
            break;
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r')
            ++at;
        fields[count++] = line.substr(start, at - start);
    }
    return count;
}

// "-nan" and "-NAN" as glibc prints them; "nan(ind)", "-1.#IND" and "1.#INF" as Windows' C
// libraries do.
bool IsNanText(std::string_view field)
{
    for (std::size_t i = 0; i + 3 <= field.size(); ++i) {
        const std::string_view three = field.substr(i, 3);
        if ((three[0] == 'n' || three[0] == 'N') && (three[1] == 'a' || three[1] == 'A')
            && (three[2] == 'n' || three[2] == 'N'))
            return true;
    }
    return field.find('#') != std::string_view::npos;
}

enum class TNumber { Ok, NotANumber, Nan };

// nec2c writes numbers in the C locale ("%11.4E", "%8.2f"); from_chars reads them in any locale.
TNumber ParseNumber(std::string_view field, double& value)
{
    if (IsNanText(field))
        return TNumber::Nan;
    if (!field.empty() && field.front() == '+')
        field.remove_prefix(1);
    const char* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value);
    if (ec != std::errc() || ptr != end || field.empty())
        return TNumber::NotANumber;
    if (!std::isfinite(value))
        return TNumber::Nan;
    return TNumber::Ok;
}

bool StartsWithNumber(std::string_view line)
{
    std::array<std::string_view, 1> first;
    if (SplitFields(line, first) == 0)
        return false;
    double value = 0;
    return ParseNumber(first[0], value) != TNumber::NotANumber;
}

std::string AtFrequency(const std::optional<TNecFrequency>& frequency)
{
    return frequency ? " на частоте " + SimNumberText(frequency->Frequency) + " МГц" : std::string();
}

// Lines that nec2c writes when it stops on a fault of the deck, as its messages begin or contain
// them; nothing of a normal output's last lines looks like these.
bool IsNecErrorLine(std::string_view line)
{
    static constexpr std::array<std::string_view, 8> Marks = {
        "ERROR", "FAULT", "NO SEGMENT HAS", "CHECK DATA", "NON-NUMERICAL", "IMPROPER", "MAY NOT BE USED",
        "MNEMONIC CODE"};
    for (std::string_view mark : Marks)
        if (Contains(line, mark))
            return true;
    return false;
}

// Caption lines between a table's title and its first row, at most.
constexpr int MaxCaptionLines = 5;

class TReader {
public:
    explicit TReader(std::string_view text) : text_(text) {}

    TNecOutput Read()
    {
        if (Trim(text_).empty())
            return Fail("Вывод nec2c пуст.");
        while (NextLine()) {
            if (Contains(line_, "FREQUENCY :")) {
                if (!FinishFrequency())
                    return std::move(output_);
                if (!StartFrequency())
                    return std::move(output_);
            } else if (Contains(line_, "ANTENNA INPUT PARAMETERS")) {
                if (!ReadImpedance())
                    return std::move(output_);
            } else if (Contains(line_, "RADIATION PATTERNS")) {
                if (!ReadPattern())
                    return std::move(output_);
            }
        }
        return Finish();
    }

private:
    bool NextLine()
    {
        if (at_ >= text_.size())
            return false;
        std::size_t end = text_.find('\n', at_);
        if (end == std::string_view::npos)
            end = text_.size();
        line_ = TrimRight(text_.substr(at_, end - at_));
        at_ = end + 1;
        return true;
    }

    TNecOutput Fail(std::string error)
    {
        output_.Error = std::move(error);
        return std::move(output_);
    }

    bool FailHere(std::string error)
    {
        output_.Error = std::move(error);
        return false;
    }

    bool NumberProblem(TNumber number, std::string_view field)
    {
        if (number == TNumber::Nan)
            return FailHere("nec2c не смог рассчитать антенну" + AtFrequency(current_)
                            + ": в его выводе NaN вместо числа.");
        return FailHere("Вывод nec2c не читается" + AtFrequency(current_) + ": «" + std::string(field)
                        + "» не число.");
    }

    // "FREQUENCY : 4.6290E+01 MHz"
    bool StartFrequency()
    {
        const std::string_view rest = line_.substr(line_.find(':') + 1);
        std::array<std::string_view, 2> fields;
        double frequency = 0;
        const TNumber number = SplitFields(rest, fields) >= 1 ? ParseNumber(fields[0], frequency)
                                                              : TNumber::NotANumber;
        if (number != TNumber::Ok)
            return NumberProblem(number, fields[0]);
        current_ = TNecFrequency{frequency, {}, true, {}};
        hasImpedance_ = false;
        return true;
    }

    // The frequency before the next one, or before the end of a run that ended normally.
    bool FinishFrequency()
    {
        if (!current_)
            return true;
        if (!hasImpedance_)
            return FailHere("В выводе nec2c нет входного сопротивления" + AtFrequency(current_) + ".");
        output_.Frequencies.push_back(std::move(*current_));
        current_.reset();
        return true;
    }

    // Two lines of captions, then a row per source: tag, segment, voltage, current, impedance...
    bool ReadImpedance()
    {
        if (!current_)
            return FailHere("Вывод nec2c не читается: входное сопротивление стоит до первой частоты.");
        for (int captions = 0; NextLine(); ++captions) {
            if (Trim(line_).empty() || !StartsWithNumber(line_)) {
                if (captions == MaxCaptionLines)
                    return FailHere("Вывод nec2c не читается" + AtFrequency(current_)
                                    + ": в таблице входного сопротивления нет строки.");
                continue;
            }
            std::array<std::string_view, 8> fields;
            if (SplitFields(line_, fields) < fields.size())
                return Cut();
            double resistance = 0;
            double reactance = 0;
            TNumber number = ParseNumber(fields[6], resistance);
            if (number != TNumber::Ok)
                return NumberProblem(number, fields[6]);
            number = ParseNumber(fields[7], reactance);
            if (number != TNumber::Ok)
                return NumberProblem(number, fields[7]);
            current_->Impedance = {resistance, reactance};
            hasImpedance_ = true;
            return true;
        }
        return Cut();
    }

    // A blank line, three lines of captions (the first says POWER GAINS or DIRECTIVE GAINS), then
    // a row per direction up to a blank line.
    bool ReadPattern()
    {
        if (!current_)
            return FailHere("Вывод nec2c не читается: диаграмма направленности стоит до первой частоты.");
        std::optional<bool> power;
        bool inRows = false;
        std::vector<TPatternRow> rows;
        for (int captions = 0; NextLine(); ++captions) {
            if (!inRows) {
                if (Contains(line_, "POWER GAINS"))
                    power = true;
                else if (Contains(line_, "DIRECTIVE GAINS"))
                    power = false;
                if (Trim(line_).empty() || !StartsWithNumber(line_)) {
                    if (captions == MaxCaptionLines)
                        return FailHere("Вывод nec2c не читается" + AtFrequency(current_)
                                        + ": в диаграмме направленности нет строк.");
                    continue;
                }
                if (!power)
                    return FailHere("Вывод nec2c не читается" + AtFrequency(current_)
                                    + ": у диаграммы направленности нет заголовка усиления.");
                inRows = true;
            }
            if (Trim(line_).empty())
                break;
            // The columns after the total are blank where a gain is -999.99 (no field).
            std::array<std::string_view, 5> fields;
            if (SplitFields(line_, fields) < fields.size())
                return Cut();
            std::array<double, 5> values{};
            for (std::size_t i = 0; i < fields.size(); ++i) {
                const TNumber number = ParseNumber(fields[i], values[i]);
                if (number != TNumber::Ok)
                    return NumberProblem(number, fields[i]);
            }
            rows.push_back({values[0], values[1], values[2], values[3], values[4]});
        }
        if (rows.empty())
            return Cut();
        current_->PowerGain = current_->PowerGain && *power;
        current_->Patterns.push_back(std::move(rows));
        return true;
    }

    // Reading ran into the end of the text in the middle of a table.
    bool Cut()
    {
        at_ = text_.size();
        cut_ = true;
        return true;
    }

    // A normal run ends with "TOTAL RUN TIME: n msec"; a run that stopped on a fault of the deck
    // ends with nec2c's message; anything else was cut short (killed, crashed, disk full).
    TNecOutput Finish()
    {
        const std::vector<std::string_view> last = LastParagraph();
        const bool normalEnd = !cut_ && !last.empty() && Trim(last.back()).starts_with("TOTAL RUN TIME");
        if (normalEnd) {
            FinishFrequency();
            return std::move(output_);
        }
        // nec2c's message as it wrote it, its lines joined by a blank.
        std::string message;
        for (std::string_view line : last) {
            if (message.empty() && !IsNecErrorLine(line))
                continue;
            if (!message.empty())
                message += ' ';
            message += line;
        }
        if (!message.empty()) {
            output_.ErrorFromNec = true;
            return Fail(std::move(message));
        }
        if (!current_)
            return Fail(output_.Frequencies.empty() ? "Вывод nec2c оборван до первой частоты."
                                                    : "Вывод nec2c оборван после частоты "
                                                          + SimNumberText(output_.Frequencies.back().Frequency)
                                                          + " МГц.");
        if (!hasImpedance_)
            return Fail("Вывод nec2c оборван: нет входного сопротивления" + AtFrequency(current_) + ".");
        if (current_->Patterns.empty())
            return Fail("Вывод nec2c оборван: нет диаграммы направленности" + AtFrequency(current_) + ".");
        return Fail("Вывод nec2c оборван" + AtFrequency(current_) + ".");
    }

    // The non-blank lines after the text's last blank line.
    std::vector<std::string_view> LastParagraph() const
    {
        std::vector<std::string_view> lines;
        std::size_t end = text_.size();
        while (end > 0) {
            std::size_t start = text_.rfind('\n', end - 1);
            start = start == std::string_view::npos ? 0 : start + 1;
            const std::string_view line = Trim(text_.substr(start, end - start));
            if (line.empty() && !lines.empty())
                break;
            if (!line.empty())
                lines.insert(lines.begin(), line);
            if (start == 0)
                break;
            end = start - 1;
        }
        return lines;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::string_view line_;
    TNecOutput output_;
    std::optional<TNecFrequency> current_;
    bool hasImpedance_ = false;
    bool cut_ = false;
};

}  // namespace

TNecOutput ReadNecOutput(std::string_view text)
{
    return TReader(text).Read();
}
