#include "text/InputReading.h"

#include "engine/FpuControl.h"

#include <charconv>
#include <cstddef>
#include <system_error>
#include <utility>

namespace {

// What the scanner found: the sign, the mantissa's digits before and after the point, and the
// exponent as written (at most 4999 in magnitude).
struct TScannedNumber {
    bool Negative = false;
    std::string_view IntegerDigits;
    std::string_view FractionDigits;
    int Exponent = 0;
};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The grammar alone, no arithmetic: blanks, sign, mantissa, exponent, blanks, end.
bool Scan(std::string_view text, TScannedNumber& number)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    // Only the space is a blank; a tab in front of a number is a typing error, not padding.
    while (i < n && text[i] == ' ')
        ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        number.Negative = text[i] == '-';
        ++i;
    }

    const std::size_t integerStart = i;
    while (i < n && IsDigit(text[i]))
        ++i;
    number.IntegerDigits = text.substr(integerStart, i - integerStart);
    bool hasMantissa = i > integerStart;
    if (i < n && text[i] == '.') {
        ++i;
        hasMantissa = true;  // «.» alone is a mantissa, worth zero
        const std::size_t fractionStart = i;
        while (i < n && IsDigit(text[i]))
            ++i;
        number.FractionDigits = text.substr(fractionStart, i - fractionStart);
    }
    if (!hasMantissa)
        return false;

    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        // A mark without digits leaves the exponent at 0. Digits are taken while the magnitude
        // is below 500, so it never exceeds 4999 and a longer run of digits is left over and
        // fails below; leading zeros cost nothing.
        int magnitude = 0;
        while (i < n && IsDigit(text[i])) {
            if (magnitude >= 500)
                return false;
            magnitude = magnitude * 10 + (text[i] - '0');
            ++i;
        }
        number.Exponent = negativeExponent ? -magnitude : magnitude;
    }

    while (i < n && text[i] == ' ')
        ++i;
    return i == n;
}

// Every double and every midpoint between two neighbours is written exactly with at most 767
// significant digits. Digits kept beyond that only need to say whether anything non-zero follows,
// so a longer mantissa is cut here and a final 1 stands in for the rest; the rounding is the same.
constexpr std::size_t KeptDigits = 780;

// The value of a scanned number, correctly rounded. The significant digits go to from_chars as
// d.ddd...e<E>, with E the decimal exponent of the first of them, so that the exponent it sees
// stays small however many digits were typed. from_chars reads no locale; nothing here allocates.
bool Evaluate(const TScannedNumber& number, double& value)
{
    const std::size_t integerCount = number.IntegerDigits.size();
    const std::size_t count = integerCount + number.FractionDigits.size();
    const auto digitAt = [&](std::size_t k) {
        return k < integerCount ? number.IntegerDigits[k] : number.FractionDigits[k - integerCount];
    };

    std::size_t first = 0;
    while (first < count && digitAt(first) == '0')
        ++first;
    if (first == count) {
        value = number.Negative ? -0.0 : 0.0;
        return true;
    }
    std::size_t last = count - 1;
    while (digitAt(last) == '0')
        --last;

    // The point stood after the integer digits. Both counts are bounded by the text's length, so
    // the 64-bit sum cannot overflow.
    const long long leadingExponent =
        static_cast<long long>(integerCount) - static_cast<long long>(first) - 1 + number.Exponent;

    // Far outside the double range the answer is known without asking: 10^400 overflows, and
    // below 10^-400 everything rounds to zero (the smallest subnormal is about 4.9e-324).
    if (leadingExponent > 400)
        return false;
    if (leadingExponent < -400) {
        value = number.Negative ? -0.0 : 0.0;
        return true;
    }

    char normal[KeptDigits + 16];
    char* out = normal;
    if (number.Negative)
        *out++ = '-';
    *out++ = digitAt(first);
    if (last > first) {
        *out++ = '.';
        const std::size_t end = last - first < KeptDigits ? last + 1 : first + KeptDigits;
        for (std::size_t k = first + 1; k < end; ++k)
            *out++ = digitAt(k);
        if (end <= last)
            *out++ = '1';
    }
    *out++ = 'e';
    out = std::to_chars(out, normal + sizeof normal, leadingExponent).ptr;

    double parsed = 0.0;
    const std::from_chars_result r = std::from_chars(normal, out, parsed, std::chars_format::general);
    if (r.ptr != out)
        return false;
    if (r.ec == std::errc::result_out_of_range) {
        // from_chars says this for both ends of the range; the exponent tells which end it was.
        if (leadingExponent > 0)
            return false;
        value = number.Negative ? -0.0 : 0.0;
        return true;
    }
    if (r.ec != std::errc())
        return false;
    value = parsed;
    return true;
}

std::string CheckMessage(std::string_view firstLine)
{
    std::string message(firstLine);
    message.append("\r\nПроверьте правильность ввода.");
    return message;
}

TInputVerdict Refuse(std::string message)
{
    return TInputVerdict{false, std::move(message)};
}

}  // namespace

std::string ConversionMessage(std::string_view before, std::string_view boxText)
{
    std::string message(before);
    message.append(boxText);
    message.append(")\r\nПроверьте правильность ввода (разделитель точка).");
    return message;
}

bool ParseNumber(std::string_view text, double& value)
{
    const TFpuControl fpu;
    TScannedNumber number;
    if (!Scan(text, number))
        return false;
    return Evaluate(number, value);
}

TInputVerdict CheckInputs(const TInputTexts& texts, TDesignInput& input)
{
    const TFpuControl fpu;
    input.SigmaAuto = false;

    // Each field is written the moment its box is read; a later failure leaves it that way.
    struct TConversion {
        const std::string& Text;
        double& Field;
        std::string_view Before;
    };
    const TConversion conversions[] = {
        {texts.Low, input.LowFreq, "Некорректный ввод значения нижней частоты ("},
        {texts.High, input.HighFreq, "Некорректный ввод значения верхней частоты ("},
        {texts.Ohm, input.FeederImpedance, "Некорректный ввод значения импеданса линии ("},
        {texts.Diam, input.BoomDiameter, "Некорректный ввод значения диаметра бума ("},
        {texts.Tau, input.Tau, "Некорректный ввод значения Tau ("},
    };
    for (const TConversion& c : conversions) {
        if (!ParseNumber(c.Text, c.Field))
            return Refuse(ConversionMessage(c.Before, c.Text));
    }
    // Only a box with no characters at all asks for the automatic Sigma; a blank is a typo.
    if (texts.Sigma.empty()) {
        input.SigmaAuto = true;
    } else if (!ParseNumber(texts.Sigma, input.Sigma)) {
        return Refuse(ConversionMessage("Некорректный ввод значения Sigma (", texts.Sigma));
    }

    if (input.LowFreq >= input.HighFreq)
        return Refuse(CheckMessage("Нижняя частота (" + texts.Low + ") больше или равна верхней (" +
                                   texts.High + ")"));
    if (input.LowFreq <= 0)
        return Refuse(CheckMessage("Нижняя частота (" + texts.Low + ") меньше или равна нулю"));
    // The diameter is judged before the impedance, although the impedance box is read first.
    if (input.BoomDiameter <= 0)
        return Refuse(CheckMessage("Диаметр бума (" + texts.Diam + ") меньше или равен нулю"));
    if (input.FeederImpedance <= 0)
        return Refuse(CheckMessage("Входной импеданс линии (" + texts.Ohm + ") меньше или равен нулю"));
    // The literals are the doubles nearest the typed bounds, so «0.8» passes and «1» fails.
    if (input.Tau < 0.8 || input.Tau >= 1)
        return Refuse(CheckMessage("Значение Tau (" + texts.Tau + ") должно лежать в пределах 1>Tau>=0.8"));
    if (!input.SigmaAuto && (input.Sigma < 0.06 || input.Sigma >= 0.22))
        return Refuse(CheckMessage("Значение Sigma (" + texts.Sigma +
                                   ") должно лежать в пределах 0.22>Sigma>=0.06"));

    // A band outside 2 MHz to 3 GHz is unusual, not wrong: the window warns and goes on.
    if (input.LowFreq < 2 || input.HighFreq > 3000)
        return TInputVerdict{true, "Значение частот выходит из заданного предела (2 МГц - 3 ГГц)"};
    return TInputVerdict{true, std::string()};
}

std::string TooManyElementsMessage(std::int64_t count)
{
    // Plain decimal integers: printf's integer forms know no grouping, whatever the locale.
    return "Количество элементов (" + std::to_string(count) + ") превышает допустимое (" +
           std::to_string(MaxElements) + ")\r\nУменьшите значение Tau или сузьте диапазон частот.";
}

std::string BoomSpacingWarning(const TDesignResult& result)
{
    // The two-wire relation puts the centres at 10^(Z0 / 276) / 2 diameters, which is one
    // diameter or less for a line of about 83 ohm or less: tubes that touch or cut into each other.
    if (result.BoomSpacing > result.BoomDiameter)
        return {};
    return "Расстояние между половинами бума меньше или равно диаметру бума: половины бума пересекаются."
           "\r\nУвеличьте Sigma или импеданс линии питания.";
}
