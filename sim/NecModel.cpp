#include "sim/NecModel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string_view>

namespace {

// nec2c reads a card into a buffer of 135 bytes, its line end and the final zero included; a
// longer line is cut, and the rest read as the next card.
constexpr std::size_t MaxCardLength = 133;

// A field of a card: an integer or a double, as the card's column wants it.
struct TField {
    TField(int value) : Integer(true), IntegerValue(value) {}
    TField(double value) : Value(value) {}

    bool Integer = false;
    int IntegerValue = 0;
    double Value = 0;
};

// The card with its numbers in the shortest form (`precision` 0) or to that many digits.
std::string CardText(std::string_view mnemonic, std::initializer_list<TField> fields, int precision)
{
    std::string line(mnemonic);
    for (const TField& field : fields) {
        char buffer[40];
        char* const end = buffer + sizeof buffer;
        const std::to_chars_result r =
            field.Integer    ? std::to_chars(buffer, end, field.IntegerValue)
            : precision == 0 ? std::to_chars(buffer, end, field.Value)
                             : std::to_chars(buffer, end, field.Value, std::chars_format::general, precision);
        line.push_back(' ');
        line.append(buffer, r.ptr);
    }
    return line;
}

// Appends a card: its mnemonic, then each field after one space. to_chars reads no locale, and
// without a precision it writes the shortest text that reads back as the same double. Only a card
// of numbers far outside any antenna's (17 digits and a three-digit exponent, each) would grow
// past nec2c's line; its numbers are then written to 15 significant digits, or fewer until it
// fits.
void AppendCard(std::string& deck, std::string_view mnemonic, std::initializer_list<TField> fields)
{
    std::string line = CardText(mnemonic, fields, 0);
    for (int precision = 15; line.size() > MaxCardLength && precision > 1; precision -= 2)
        line = CardText(mnemonic, fields, precision);
    deck.append(line);
    deck.push_back('\n');
}

// NEC-2 reads a card into an 81-byte buffer, as bytes.
constexpr std::size_t MaxCommentCard = 78;

std::string CommentCard(std::string_view text)
{
    std::string card = "CM ";
    for (std::size_t i = 0; i < text.size() && card.size() < MaxCommentCard; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // A character of several UTF-8 bytes becomes one "?": its continuation bytes are dropped.
        if (byte >= 0x80 && byte < 0xC0)
            continue;
        card.push_back(byte >= 0x20 && byte < 0x7F ? static_cast<char>(byte) : '?');
    }
    return card;
}

// The segment rule without its floor of two radii; 0 for a length of a million segments or more
// (or not a number), which no radius holds.
int RuleSegments(double length, double topFrequency)
{
    const double longestSegment = SpeedOfLight / topFrequency / SegmentsPerWavelength;
    const double needed = std::ceil(length / longestSegment);
    if (!(needed < 1e6))
        return 0;
    int segments = std::max(MinimumElementSegments, static_cast<int>(needed));
    if (segments % 2 == 0)
        ++segments;
    return segments;
}

// The odd number nearest to x, from an even x up.
int NearestOdd(double x)
{
    return static_cast<int>(std::floor(x / 2)) * 2 + 1;
}

}  // namespace

double TwinLineImpedance(double spacing, double diameter)
{
    return 120 * std::acosh(spacing / diameter);
}

double TwinLineImpedanceApprox(double spacing, double diameter)
{
    return 276 * std::log10(2 * spacing / diameter);
}

int ElementSegments(double length, double radius, double topFrequency)
{
    const int segments = RuleSegments(length, topFrequency);
    if (segments == 0 || length / segments < MinimumSegmentRadii * radius)
        return 0;
    return segments;
}

std::vector<double> ElementDiameters(const TDesignResult& design, const TSimSettings& settings)
{
    const int count = design.ElementCount;
    std::vector<double> diameters(static_cast<std::size_t>(count), settings.ElementDiameter);
    if (settings.TaperByTau) {
        for (int i = count - 1; i >= 1; --i)
            diameters[i - 1] = diameters[i] * design.Tau;
    }
    return diameters;
}

TNecModel BuildNecModel(const TDesignResult& design, const TSimSettings& settings, double segmentFactor)
{
    TNecModel model{};
    const int count = design.ElementCount;
    if (count < 1)
        return model;
    const std::vector<double> diameters = ElementDiameters(design, settings);
    model.BoomImpedance = TwinLineImpedance(design.BoomSpacing, design.BoomDiameter);
    model.BoomImpedanceApprox = TwinLineImpedanceApprox(design.BoomSpacing, design.BoomDiameter);

    // The least ratio of a segment's length to its radius in the model.
    double shortestRatio = std::numeric_limits<double>::infinity();
    for (int i = 1; i <= count; ++i) {
        const TElementRow& row = design.Elements[i - 1];
        const double radius = diameters[i - 1] / 2000;
        // The rule's count even where it falls under two radii, which the check has refused: a
        // model of settings it did not pass is still one nec2c can run.
        int segments = std::max(1, RuleSegments(row.Length, settings.HighFreq));
        if (segmentFactor != 1.0)
            segments = std::max(1, NearestOdd(segments * segmentFactor));
        model.Wires.push_back(TNecWire{i, segments, row.DistanceFromBoomEnd, row.HalfLength, radius});
        shortestRatio = std::min(shortestRatio, row.Length / segments / radius);
    }
    for (int i = 1; i < count; ++i) {
        const TNecWire& a = model.Wires[i - 1];
        const TNecWire& b = model.Wires[i];
        model.Lines.push_back(TNecLine{a.Tag, (a.Segments + 1) / 2, b.Tag, (b.Segments + 1) / 2,
                                       -model.BoomImpedance, design.Elements[i - 1].SpacingToPrevious, 0});
    }
    const double stubLength = design.Elements[count - 1].DistanceFromBoomEnd;
    if (stubLength > 0) {
        // Copies: the wires grow below.
        const TNecWire first = model.Wires.front();
        const TNecWire longest = model.Wires.back();
        const double segment = 2 * first.HalfLength / first.Segments;
        model.Wires.push_back(TNecWire{count + 1, 1, -StubEndDistanceFactor * 2 * longest.HalfLength, segment / 2,
                                       first.Radius});
        model.Lines.push_back(TNecLine{longest.Tag, (longest.Segments + 1) / 2, count + 1, 1, model.BoomImpedance,
                                       stubLength, StubShortAdmittance});
    }

    model.SourceTag = 1;
    model.SourceSegment = (model.Wires.front().Segments + 1) / 2;
    model.ExtendedKernel = shortestRatio < ExtendedKernelRadii;
    for (const TNecWire& wire : model.Wires)
        model.SegmentCount += wire.Segments;
    return model;
}

double ModelMatrixBytes(const TNecModel& model)
{
    const double segments = model.SegmentCount;
    return 16 * segments * segments;
}

std::vector<double> LogSpacedFrequencies(double low, double high, int count)
{
    std::vector<double> frequencies;
    if (count <= 0)
        return frequencies;
    frequencies.reserve(static_cast<std::size_t>(count));
    const double logLow = std::log(low);
    const double step = count > 1 ? (std::log(high) - logLow) / (count - 1) : 0;
    frequencies.push_back(low);
    for (int k = 1; k < count - 1; ++k)
        frequencies.push_back(std::exp(logLow + k * step));
    if (count > 1)
        frequencies.push_back(high);
    return frequencies;
}

std::string WriteNecDeck(const TNecModel& model, std::span<const double> frequencies,
                         std::span<const std::string> comments)
{
    std::string deck;
    for (const std::string& comment : comments) {
        deck.append(CommentCard(comment));
        deck.push_back('\n');
    }
    deck.append("CE\n");

    for (const TNecWire& w : model.Wires)
        AppendCard(deck, "GW", {w.Tag, w.Segments, w.X, -w.HalfLength, 0.0, w.X, w.HalfLength, 0.0, w.Radius});
    AppendCard(deck, "GE", {0});
    if (model.ExtendedKernel)
        AppendCard(deck, "EK", {0});
    for (const TNecLine& l : model.Lines)
        AppendCard(deck, "TL",
                   {l.Tag1, l.Segment1, l.Tag2, l.Segment2, l.Impedance, l.Length, 0.0, 0.0, l.Admittance2, 0.0});
    AppendCard(deck, "EX", {0, model.SourceTag, model.SourceSegment, 0, 1.0, 0.0});

    // Power gain (XNDA 1000: vertical, horizontal and total), PatternSteps steps in each plane.
    for (double f : frequencies) {
        AppendCard(deck, "FR", {0, 1, 0, 0, f, 0.0});
        AppendCard(deck, "RP", {0, 1, PatternSteps, 1000, 90.0, 0.0, 0.0, PatternStepDegrees});
        AppendCard(deck, "RP", {0, PatternSteps, 1, 1000, 0.0, 0.0, PatternStepDegrees, 0.0});
    }
    deck.append("EN\n");
    return deck;
}

std::vector<std::string> DesignComments(const TDesignResult& design, const TSimSettings& settings)
{
    const std::string tubes = settings.TaperByTau ? " for the longest, tapered by Tau" : ", all alike";
    return {
        "Twin-boom log-periodic dipole array, " + std::to_string(design.ElementCount) + " elements",
        "Band " + SimNumberText(design.LowFreq) + " - " + SimNumberText(design.HighFreq) + " MHz, Tau " +
            SimNumberText(design.Tau) + ", Sigma " + SimNumberText(design.Sigma) + ", gain " +
            SimNumberText(design.Gain) + " dBi",
        "Feed line " + SimNumberText(design.FeederImpedance) + " ohm; boom " + SimNumberText(design.BoomDiameter) +
            " mm tubes " + SimNumberText(design.BoomSpacing) + " mm apart",
        "Boom line " + SimNumberText(TwinLineImpedance(design.BoomSpacing, design.BoomDiameter)) +
            " ohm, crossed; 276 log10(2S/D) gives " +
            SimNumberText(TwinLineImpedanceApprox(design.BoomSpacing, design.BoomDiameter)) + " ohm",
        "Elements " + SimNumberText(settings.ElementDiameter) + " mm" + tubes,
        "Sweep " + SimNumberText(settings.LowFreq) + " - " + SimNumberText(settings.HighFreq) + " MHz, " +
            std::to_string(settings.FrequencyCount) + " points, SWR against " +
            SimNumberText(settings.ReferenceImpedance) + " ohm",
        "Free space, perfect conductors, the boom a transmission line only",
    };
}
