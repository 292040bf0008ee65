// The NEC-2 model of a design: the cards, the crossed boom, the stub, the source, the segment
// rule, the two boom impedances and the log-spaced frequencies.

#include "sim/NecModel.h"

#include "ModelDesigns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace model_designs;

// The odd number nearest to x, from an even x up: what the segment factor rounds to.
int NearestOdd(double x)
{
    // Halving, flooring and doubling gives the even number at or below x, and the 1 makes it odd:
    // 7.5 gives 3 x 2 + 1 = 7, 139.5 gives 139, and an even 20 gives 21. It holds for the segment
    // counts here, which are positive.
    return static_cast<int>(std::floor(x / 2)) * 2 + 1;
}

// Splits a deck into its cards without their line ends. A text that ends in a newline gives no
// empty last line, an empty text gives no lines, and an unfinished last line is kept.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        // With no newline left, end is npos and the count runs far past the text; substr cuts it
        // at the end, so the last line needs no case of its own.
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// Pins the whole deck, so a change in card order, number format or geometry shows here first. The
// segment counts follow from 150 MHz, where a twentieth of the wavelength is 0.09993 m: element 1
// of 0.4 m needs 4.003 of them, so 5 segments; element 4 of 0.78125 m needs 7.8, so 8, then 9 to
// be odd. Wire 5 is the stub's far end, 0.4 / 5 = 0.08 m long.
TEST(NecDeck, TinyDesignGivesItsCards)
{
    // Built as usual, then only the size of the line impedances is replaced. copysign keeps their
    // signs, which tell the crossed sections (-100) from the uncrossed stub (100).
    TNecModel model = BuildNecModel(TinyDesign(), TinySettings());
    // The impedance is pinned to a round figure, so that the text does not hang on the last bit
    // of the C library's acosh (BoomImpedances checks the figure itself).
    for (TNecLine& line : model.Lines)
        line.Impedance = std::copysign(100.0, line.Impedance);
    // Each frequency gets an FR card of one step and its own two RP cuts, 72 directions 5 degrees
    // apart: first round phi at theta 90, then round theta at phi 0. The cuts must follow their FR
    // card, since RP is what makes the engine run the frequency set before it.
    const double frequencies[] = {100, 150};
    const std::string comments[] = {"Tiny design", "Second line"};

    EXPECT_EQ(WriteNecDeck(model, frequencies, comments),
              "CM Tiny design\n"
              "CM Second line\n"
              "CE\n"
              "GW 1 5 0.315625 -0.2 0 0.315625 0.2 0 0.002\n"
              "GW 2 7 0.265625 -0.25 0 0.265625 0.25 0 0.002\n"
              "GW 3 7 0.203125 -0.3125 0 0.203125 0.3125 0 0.002\n"
              "GW 4 9 0.125 -0.390625 0 0.125 0.390625 0 0.002\n"
              "GW 5 1 -78.125 -0.04 0 -78.125 0.04 0 0.002\n"
              "GE 0\n"
              "TL 1 3 2 4 -100 0.05 0 0 0 0\n"
              "TL 2 4 3 4 -100 0.0625 0 0 0 0\n"
              "TL 3 4 4 5 -100 0.078125 0 0 0 0\n"
              "TL 4 5 5 1 100 0.125 0 0 1e+10 0\n"
              "EX 0 1 3 0 1 0\n"
              "FR 0 1 0 0 100 0\n"
              "RP 0 1 72 1000 90 0 0 5\n"
              "RP 0 72 1 1000 0 0 5 0\n"
              "FR 0 1 0 0 150 0\n"
              "RP 0 1 72 1000 90 0 0 5\n"
              "RP 0 72 1 1000 0 0 5 0\n"
              "EN\n");
}

TEST(NecDeck, ExtendedKernelCardFollowsGeometryEnd)
{
    TSimSettings settings = TinySettings();
    settings.ElementDiameter = 25;  // segments 5.7 to 7.1 radii long
    const std::string deck = WriteNecDeck(BuildNecModel(TinyDesign(), settings), {}, {});
    // The search text spans three cards, so it fails if EK is missing and also if it lands before
    // GE or after the first TL. No frequencies or comments are needed for that.
    EXPECT_NE(deck.find("\nGE 0\nEK 0\nTL 1 3 2 4 "), std::string::npos) << deck;
}

TEST(NecDeck, CommentsFitTheCardBufferInAscii)
{
    struct Case {
        std::string_view name;
        std::string comment;
        std::string card;
    };
    // A comment is cut to 75 characters, 78 with its "CM ". Each character outside printable ASCII
    // becomes one question mark, counted by character and not by byte: the seven Cyrillic letters
    // take 14 bytes in UTF-8 but give seven marks. An empty comment still gets its card.
    const Case cases[] = {
        {"Short", "Band 140 - 1300 MHz", "CM Band 140 - 1300 MHz"},
        {"CutAt78", std::string(100, 'x'), "CM " + std::string(75, 'x')},
        {"Cyrillic", "Антенна 1", "CM ??????? 1"},
        {"ControlCharacters", "a\tb\rc", "CM a?b?c"},
        {"Empty", "", "CM "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string comments[] = {c.comment};
        // An empty model is enough, as the comment cards come before any geometry.
        const std::vector<std::string> lines = Lines(WriteNecDeck(TNecModel{}, {}, comments));
        // The two lines indexed below must exist, or the reads would run past the vector.
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], c.card);
        EXPECT_EQ(lines[1], "CE");
    }
    // Without comments the deck still opens with the CE card that ends their block.
    EXPECT_EQ(WriteNecDeck(TNecModel{}, {}, {}).substr(0, 8), "CE\nGE 0\n");
}

TEST(NecDeck, DesignCommentsAreShortAscii)
{
    const TDesignResult design = StartupDesign();
    TSimSettings settings = DefaultSimSettings(design);
    settings.TaperByTau = true;
    const std::vector<std::string> comments = DesignComments(design, settings);
    ASSERT_FALSE(comments.empty());
    EXPECT_EQ(comments[0], "Twin-boom log-periodic dipole array, 15 elements");
    EXPECT_EQ(comments[1], "Band 140 - 1300 MHz, Tau 0.8, Sigma 0.143, gain 8.3 dBi");
    for (const std::string& comment : comments) {
        SCOPED_TRACE(comment);
        // 75 is the length at which WriteNecDeck cuts a comment, so these lines reach the deck
        // whole; with the check on characters below, none of their text turns into question marks
        // either.
        EXPECT_LE(comment.size(), 75u);
        for (char ch : comment)
            EXPECT_TRUE(ch >= 0x20 && ch < 0x7F);
    }
}

// nec2c cuts a card line after 133 characters and reads the rest as the next card.
TEST(NecDeck, NoCardOutgrowsNec2cLine)
{
    TNecModel model{};
    const double ugly = -0x1.fffffffffffffp-340;  // 17 digits and a three-digit exponent
    // A GW card writes X and the half length twice and the radius once. With all 17 digits those
    // five numbers would bring this card to 139 characters, so the test passes only if the writer
    // shortens them.
    model.Wires.push_back(TNecWire{200, 1001, ugly, ugly, ugly});
    model.Lines.push_back(TNecLine{199, 1001, 200, 1001, ugly, ugly, ugly});
    const double frequencies[] = {ugly};
    for (const std::string& line : Lines(WriteNecDeck(model, frequencies, {}))) {
        SCOPED_TRACE(line);
        EXPECT_LE(line.size(), 133u);
    }
}

// Element 1 is the shortest and line i joins elements i and i + 1. The lines must meet the
// elements at their middle segment, (5 + 1) / 2 = 3 of 5, which exists only because the segment
// counts are odd.
TEST(NecModel, BoomSectionsAreCrossedLinesBetweenCentreSegments)
{
    for (const TModelCase& c : TinyAndStartup()) {
        SCOPED_TRACE(c.name);
        const TNecModel model = BuildNecModel(c.design, c.settings);
        const int n = c.design.ElementCount;
        ASSERT_EQ(model.Lines.size(), static_cast<std::size_t>(n));  // N - 1 sections, the stub
        for (int i = 1; i < n; ++i) {
            SCOPED_TRACE(i);
            const TNecLine& line = model.Lines[i - 1];
            EXPECT_EQ(line.Tag1, i);
            EXPECT_EQ(line.Segment1, (model.Wires[i - 1].Segments + 1) / 2);
            EXPECT_EQ(line.Tag2, i + 1);
            EXPECT_EQ(line.Segment2, (model.Wires[i].Segments + 1) / 2);
            EXPECT_LT(line.Impedance, 0);
            // Compared exactly: the crossing changes the sign and nothing else. In a TL card a
            // negative impedance stands for a crossed line.
            EXPECT_EQ(line.Impedance, -model.BoomImpedance);
            EXPECT_EQ(line.Length, c.design.Elements[i - 1].SpacingToPrevious);
            EXPECT_EQ(line.Admittance2, 0);
        }
    }
}

TEST(NecModel, RearStubIsShortedBehindLongestElement)
{
    for (const TModelCase& c : TinyAndStartup()) {
        SCOPED_TRACE(c.name);
        const TNecModel model = BuildNecModel(c.design, c.settings);
        const int n = c.design.ElementCount;
        const TElementRow& longest = c.design.Elements[n - 1];
        ASSERT_EQ(model.Wires.size(), static_cast<std::size_t>(n + 1));
        ASSERT_EQ(model.Lines.size(), static_cast<std::size_t>(n));
        // The stub comes after all the boom sections, so it is the last line, just as its far end
        // is the last wire.
        const TNecLine& stub = model.Lines.back();
        EXPECT_EQ(stub.Tag1, n);
        EXPECT_EQ(stub.Segment1, (model.Wires[n - 1].Segments + 1) / 2);
        EXPECT_EQ(stub.Tag2, n + 1);
        EXPECT_EQ(stub.Segment2, 1);
        // The line's length is given on its own and does not come from where its end wire stands,
        // so that wire can be far away without making the stub longer.
        EXPECT_EQ(stub.Length, longest.DistanceFromBoomEnd);
        EXPECT_EQ(stub.Impedance, model.BoomImpedance);  // the halves run on uncrossed
        EXPECT_EQ(stub.Admittance2, StubShortAdmittance);

        // The far end: one segment like element 1's, a hundred longest elements behind the boom
        // end.
        const TNecWire& end = model.Wires.back();
        EXPECT_EQ(end.Tag, n + 1);
        EXPECT_EQ(end.Segments, 1);
        // For the tiny design -100 x 0.78125 = -78.125 m. The sign puts the wire on the far side
        // of the boom end from the elements, whose X is positive.
        EXPECT_DOUBLE_EQ(end.X, -100 * longest.Length);
        EXPECT_DOUBLE_EQ(2 * end.HalfLength, c.design.Elements[0].Length / model.Wires[0].Segments);
        EXPECT_EQ(end.Radius, model.Wires[0].Radius);
        // SegmentCount covers the far end's single segment too: 5 + 7 + 7 + 9 + 1 = 29 for the
        // tiny design.
        EXPECT_EQ(model.SegmentCount, [&] {
            int sum = 0;
            for (const TNecWire& w : model.Wires)
                sum += w.Segments;
            return sum;
        }());
    }
}

TEST(NecModel, NoStubWhenLongestElementStandsAtBoomEnd)
{
    TDesignResult design = TinyDesign();
    // Zero leaves no length for a stub, so neither its line nor its end wire may be made. A TL
    // card of length 0 would not do instead: NEC-2 takes a zero length as the straight distance
    // between the two segments, here some 78 m.
    design.Elements[3].DistanceFromBoomEnd = 0;
    const TNecModel model = BuildNecModel(design, TinySettings());
    EXPECT_EQ(model.Wires.size(), 4u);
    EXPECT_EQ(model.Lines.size(), 3u);
    // 28 segments, one fewer than with the stub, whose end wire is gone.
    EXPECT_EQ(model.SegmentCount, 5 + 7 + 7 + 9);
    const std::string deck = WriteNecDeck(model, {}, {});
    EXPECT_EQ(deck.find("GW 5 "), std::string::npos);
    EXPECT_EQ(deck.find("TL 4 "), std::string::npos);
}

TEST(NecModel, SourceIsCentreSegmentOfShortestElement)
{
    struct Case {
        std::string_view name;
        double topFrequency;
        int segments;
    };
    // Raising the top frequency shortens the longest allowed segment and so moves the middle of
    // the same 0.4 m element: at 300 MHz it needs 8.006 twentieths, so 9 segments with the source
    // on the fifth. The source must move with the count, or the feed would sit off centre.
    const Case cases[] = {
        {"FiveSegments", 150, 5},
        {"NineSegments", 300, 9},
        {"TwentyOneSegments", 740, 21},  // 0.4 m is 19.7 twentieths of 0.405 m: 20, then odd
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSimSettings settings = TinySettings();
        settings.HighFreq = c.topFrequency;
        const TNecModel model = BuildNecModel(TinyDesign(), settings);
        ASSERT_EQ(model.Wires[0].Segments, c.segments);
        EXPECT_EQ(model.SourceTag, 1);
        EXPECT_EQ(model.SourceSegment, (c.segments + 1) / 2);
        const std::string card = "\nEX 0 1 " + std::to_string((c.segments + 1) / 2) + " 0 1 0\n";
        EXPECT_NE(WriteNecDeck(model, {}, {}).find(card), std::string::npos);
    }
}

TEST(NecModel, ElementsLieAcrossBoomAtTheirDistance)
{
    const TDesignResult design = TinyDesign();
    const TNecModel model = BuildNecModel(design, TinySettings());
    for (int i = 1; i <= design.ElementCount; ++i) {
        SCOPED_TRACE(i);
        const TNecWire& wire = model.Wires[i - 1];
        EXPECT_EQ(wire.Tag, i);
        EXPECT_EQ(wire.X, design.Elements[i - 1].DistanceFromBoomEnd);
        // Doubling a double is exact, so halving the length loses nothing and the two can be
        // compared for equality.
        EXPECT_EQ(2 * wire.HalfLength, design.Elements[i - 1].Length);
        // Wire radii are in metres and settings give diameters in millimetres: 4 / 2000 = 0.002.
        EXPECT_EQ(wire.Radius, 0.002);
    }
}

TEST(SegmentRule, ElementSegments)
{
    // At 299.792458 MHz the wavelength is 1 m: no segment longer than 0.05 m.
    struct Case {
        std::string_view name;
        double length;
        double radius;
        int segments;
    };
    // The count is rounded up, then to odd, with five as the least; 0 means that no valid division
    // exists. A segment of exactly two radii still passes: 0.1 / 5 = 0.02 m at radius 0.01, but
    // not at 0.0101. The last case shows that the real segment is tested and not the limit: 0.05 m
    // is just two radii of 0.025, but 21 segments are 0.0476 m each.
    const Case cases[] = {
        {"ShortElementGetsFive", 0.01, 0.0001, 5},
        {"FiveTwentiethsExactly", 0.25, 0.001, 5},
        {"JustOverFive", 0.2501, 0.001, 7},
        {"SixRoundsUpToOdd", 0.3, 0.001, 7},
        {"EighteenPointSixToNineteen", 0.93, 0.001, 19},
        {"HalfWaveIsElevenOfTwenty", 0.5, 0.001, 11},
        {"FullWaveTwentyRoundsUpToOdd", 1.0, 0.001, 21},
        {"SegmentsOfTwoRadiiPass", 0.1, 0.01, 5},
        {"SegmentsUnderTwoRadiiFail", 0.1, 0.0101, 0},
        {"LambdaTwentiethUnderTwoRadiiFails", 1.0, 0.025, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ElementSegments(c.length, c.radius, SpeedOfLight), c.segments);
    }
}

TEST(SegmentRule, EveryElementOfAModelFollowsIt)
{
    std::vector<TModelCase> cases = TinyAndStartup();
    // Copied, not referenced: the push_back calls below may move the vector's elements. The last
    // of the shared cases has to be the start-up design.
    const TDesignResult startup = cases.back().design;
    TSimSettings tapered = DefaultSimSettings(startup);
    tapered.TaperByTau = true;
    TSimSettings narrowed = DefaultSimSettings(startup);
    narrowed.HighFreq = 500;
    cases.push_back({"StartupTapered", startup, tapered});
    cases.push_back({"StartupTo500MHz", startup, narrowed});
    for (const TModelCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TNecModel model = BuildNecModel(c.design, c.settings);
        const double longest = SpeedOfLight / c.settings.HighFreq / 20;
        // Stops at the last element and leaves out the stub's end wire, whose single segment is
        // outside the rule of at least five.
        for (int i = 1; i <= c.design.ElementCount; ++i) {
            SCOPED_TRACE(i);
            const int n = model.Wires[i - 1].Segments;
            const double length = c.design.Elements[i - 1].Length;
            EXPECT_EQ(n % 2, 1);
            EXPECT_GE(n, 5);
            EXPECT_LE(length / n, longest);
            // The fewest that do: two fewer would be too long, unless five is the floor.
            if (n > 5) {
                EXPECT_GT(length / (n - 2), longest);
            }
            EXPECT_GE(length / n, 2 * model.Wires[i - 1].Radius);
        }
    }
    // The start-up design: 464 segments, its far end included, in a matrix of 3.4 MB.
    const TNecModel model = BuildNecModel(startup, DefaultSimSettings(startup));
    EXPECT_EQ(model.SegmentCount, 464);
    // The matrix is square with one complex double of 16 bytes for each pair of segments, so its
    // size grows with the square of the count: 3,444,736 bytes here.
    EXPECT_EQ(ModelMatrixBytes(model), 16.0 * 464 * 464);
}

TEST(SegmentRule, ExtendedKernelBelowEightRadii)
{
    // Tiny at 150 MHz: element 2's 7 segments are the shortest, 0.5 / 7 m; eight radii of that
    // is a diameter of 17.857 mm.
    struct Case {
        std::string_view name;
        double diameter;
        bool extended;
    };
    // The two middle diameters lie on either side of 17.857 mm, so a wrong limit or a wrong choice
    // of shortest segment fails. At 30 mm a segment is still 4.8 radii long, above the two radii
    // below which the model is refused.
    const Case cases[] = {
        {"ThinElements", 4, false},
        {"JustOverEightRadii", 17.8, false},
        {"JustUnderEightRadii", 17.9, true},
        {"ThickElements", 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSimSettings settings = TinySettings();
        settings.ElementDiameter = c.diameter;
        const TNecModel model = BuildNecModel(TinyDesign(), settings);
        EXPECT_EQ(model.ExtendedKernel, c.extended);
        // The flag and the card are checked against the same value, so the card must also be
        // absent when the kernel is not extended.
        EXPECT_EQ(WriteNecDeck(model, {}, {}).find("\nEK 0\n") != std::string::npos, c.extended);
    }
}

TEST(SegmentRule, TaperByTauShrinksFromLongestElement)
{
    TSimSettings settings = TinySettings();
    settings.TaperByTau = true;
    settings.ElementDiameter = 10;
    const std::vector<double> diameters = ElementDiameters(TinyDesign(), settings);
    ASSERT_EQ(diameters.size(), 4u);
    EXPECT_EQ(diameters[3], 10);
    EXPECT_EQ(diameters[2], 10 * 0.8);
    EXPECT_EQ(diameters[1], 10 * 0.8 * 0.8);
    // Equality to the last bit holds the code to repeated multiplication from the longest element
    // down, 10, 8, 6.4, 5.12 mm; a power of Tau could differ in the last digit.
    EXPECT_EQ(diameters[0], 10 * 0.8 * 0.8 * 0.8);
    const TNecModel model = BuildNecModel(TinyDesign(), settings);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(model.Wires[i].Radius, diameters[i] / 2000);

    settings.TaperByTau = false;
    EXPECT_EQ(ElementDiameters(TinyDesign(), settings), std::vector<double>(4, 10.0));
}

TEST(SegmentRule, SegmentFactorRefinesEachElementToOdd)
{
    const TDesignResult startup = StartupDesign();
    const TSimSettings settings = DefaultSimSettings(startup);
    const TNecModel model = BuildNecModel(startup, settings);
    const TNecModel refined = BuildNecModel(startup, settings, 1.5);
    ASSERT_EQ(refined.Wires.size(), model.Wires.size());
    for (int i = 0; i < startup.ElementCount; ++i) {
        SCOPED_TRACE(i + 1);
        // An odd count times 1.5 always ends in .5, so no even number has to be rounded here. The
        // result stays odd, which keeps a middle segment for the boom and the source.
        EXPECT_EQ(refined.Wires[i].Segments, NearestOdd(1.5 * model.Wires[i].Segments));
        // Lines has as many entries as there are elements because the stub follows the sections;
        // the last index therefore checks the stub's start on the longest element.
        EXPECT_EQ(refined.Lines[i].Segment1, (refined.Wires[i].Segments + 1) / 2);
    }
    EXPECT_EQ(model.Wires[0].Segments, 5);
    EXPECT_EQ(refined.Wires[0].Segments, 7);   // 7.5
    EXPECT_EQ(refined.Wires[14].Segments, 139);  // 93 x 1.5 = 139.5
    EXPECT_EQ(refined.SourceSegment, 4);
    EXPECT_EQ(refined.SegmentCount, 694);
}

TEST(BoomImpedances, ExactAndApproximate)
{
    struct Case {
        std::string_view name;
        double spacing;
        double diameter;
        double exact;
        double approximate;
        double tolerance;
    };
    // The exact figure is 120 acosh(D / d), the approximate one 276 log10(2D / d), for spacing D
    // and diameter d. At 34.269 / 25 = 1.371 the approximation is a fifth too high; at 50 / 10 its
    // logarithm is exactly 1. In the wide case ln(2x) exceeds acosh(x) by 2.5e-7, or 0.00003 ohm,
    // hence the looser tolerance.
    const Case cases[] = {
        {"StartupDesign", 34.269, 25, 100.4, 120.9, 0.05},
        {"CoshOne", 25 * std::cosh(1.0), 25, 120, 276 * std::log10(2 * std::cosh(1.0)), 1e-9},
        {"TenTimesApart", 50, 10, 120 * std::acosh(5.0), 276, 1e-9},
        // Far apart acosh(x) tends to ln(2x), and 276 log10 is 119.9 ln: the two agree.
        {"WideSpacing", 1000, 1, 120 * std::log(2000.0), 276 * std::log10(2000.0), 1e-4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(TwinLineImpedance(c.spacing, c.diameter), c.exact, c.tolerance);
        EXPECT_NEAR(TwinLineImpedanceApprox(c.spacing, c.diameter), c.approximate, c.tolerance);
    }
    // What is left far apart is the rounding in 276, which gives 119.87 in place of 120: about
    // 0.11 % low, within the 0.2 % allowed.
    EXPECT_NEAR(TwinLineImpedanceApprox(1000, 1) / TwinLineImpedance(1000, 1), 1, 0.002);
    const TDesignResult startup = StartupDesign();
    const TNecModel model = BuildNecModel(startup, DefaultSimSettings(startup));
    EXPECT_NEAR(model.BoomImpedance, 100.4, 0.05);
    EXPECT_NEAR(model.BoomImpedanceApprox, 120.9, 0.05);
}

TEST(LogSpacedFrequencies, EndsExactRatioConstant)
{
    struct Case {
        std::string_view name;
        double low;
        double high;
        int count;
    };
    const Case cases[] = {
        {"StartupSweep", 140, 1300, 51},
        {"LongTable", 3, 440, 7},
        {"MostPoints", 1, 1000, 201},
        {"TwoPoints", 140.5, 141, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> f = LogSpacedFrequencies(c.low, c.high, c.count);
        ASSERT_EQ(f.size(), static_cast<std::size_t>(c.count));
        // The ends are compared exactly, so the last point must be the limit itself and not a
        // product of ratios that misses it by a rounding error.
        EXPECT_EQ(f.front(), c.low);
        EXPECT_EQ(f.back(), c.high);
        // Count points have count - 1 steps between them: 51 points from 140 to 1300 MHz give 50
        // steps of about 1.0456 each.
        const double ratio = std::pow(c.high / c.low, 1.0 / (c.count - 1));
        for (std::size_t k = 1; k < f.size(); ++k)
            EXPECT_NEAR(f[k] / f[k - 1], ratio, 1e-12 * ratio) << k;
    }
    // A single point has no step, and the ratio's exponent would divide by zero; the low end alone
    // is returned.
    EXPECT_EQ(LogSpacedFrequencies(140, 1300, 1), std::vector<double>{140});
    EXPECT_TRUE(LogSpacedFrequencies(140, 1300, 0).empty());
}

}  // namespace
