// The plots by what they draw: rendered at a fixed size, read back pixel by pixel at the places the
// axes put the data. The expected places are worked out here from the frame the plot draws.

#include "platform/Application.h"
#include "tests/ui/SweepFixtures.h"
#include "ui/PatternPlot.h"
#include "ui/SweepPlot.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr QSize PlotSize{400, 150};

QImage Render(QWidget& widget, QSize size)
{
    widget.setFont(DialogFont());
    widget.resize(size);
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Antialiased curves blend into the background at their edges: a pixel counts as the colour when
// each component is within `tolerance` of it.
bool Near(QRgb pixel, const QColor& colour, int tolerance = 60)
{
    return std::abs(qRed(pixel) - colour.red()) <= tolerance && std::abs(qGreen(pixel) - colour.green()) <= tolerance
           && std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// The colour within `reach` pixels of (x, y).
bool NearAt(const QImage& image, double x, double y, const QColor& colour, int reach = 1)
{
    const int cx = static_cast<int>(std::lround(x));
    const int cy = static_cast<int>(std::lround(y));
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (image.valid(cx + dx, cy + dy) && Near(image.pixel(cx + dx, cy + dy), colour))
                return true;
    return false;
}

int CountInRow(const QImage& image, int y, int from, int to, const QColor& colour)
{
    int count = 0;
    for (int x = from; x <= to; ++x)
        count += image.pixel(x, y) == colour.rgb() ? 1 : 0;
    return count;
}

int CountInColumn(const QImage& image, int x, int from, int to, const QColor& colour)
{
    int count = 0;
    for (int y = from; y <= to; ++y)
        count += image.pixel(x, y) == colour.rgb() ? 1 : 0;
    return count;
}

// Where the plot's frame says a frequency and a value stand: the log axis from the left edge to
// the right one, the value axis from the bottom edge up.
struct TAxes {
    QRect frame;
    double low, high, bottom, top;

    double X(double frequency) const
    {
        return frame.left() + (frame.width() - 1) * std::log(frequency / low) / std::log(high / low);
    }
    double Y(double value) const { return frame.bottom() - (frame.height() - 1) * (value - bottom) / (top - bottom); }
};

TAxes AxesOf(const TSweepPlot& plot, double low, double high)
{
    return {plot.PlotArea(), low, high, plot.AxisBottom(), plot.AxisTop()};
}

TSweepPoint At(double frequency, double swr, double gain, double frontToBack)
{
    return TSweepPoint{frequency, {50, 0}, swr, gain, gain - frontToBack, frontToBack, {}, {}};
}

TEST(SweepPlot, FrameAndFrequencyTicksStandOnALogAxis)
{
    TSweepPlot plot(TSweepQuantity::Swr);
    plot.SetBand(140, 1300);
    const QImage image = Render(plot, PlotSize);
    const QRect frame = plot.PlotArea();
    ASSERT_TRUE(QRect(QPoint(0, 0), PlotSize).contains(frame));
    ASSERT_GT(frame.width(), PlotSize.width() * 3 / 4) << "most of the width is the plot's";

    // The frame, whole.
    const QColor ink = TSweepPlot::FrameColour;
    EXPECT_EQ(CountInColumn(image, frame.left(), frame.top(), frame.bottom(), ink), frame.height());
    EXPECT_EQ(CountInColumn(image, frame.right(), frame.top(), frame.bottom(), ink), frame.height());
    EXPECT_EQ(CountInRow(image, frame.top(), frame.left(), frame.right(), ink), frame.width());
    EXPECT_EQ(CountInRow(image, frame.bottom(), frame.left(), frame.right(), ink), frame.width());

    // 200, 500 and 1000 MHz have a tick below the frame and a grid line up through it, where the
    // logarithm of the frequency puts them; 300 MHz has neither.
    EXPECT_EQ(plot.FrequencyTicks(), (std::vector<double>{200, 500, 1000}));
    const TAxes axes = AxesOf(plot, 140, 1300);
    for (const double frequency : {200.0, 500.0, 1000.0}) {
        SCOPED_TRACE(frequency);
        const int x = static_cast<int>(std::lround(axes.X(frequency)));
        EXPECT_EQ(image.pixel(x, frame.bottom() + 2), ink.rgb()) << "the tick";
        EXPECT_GT(CountInColumn(image, x, frame.top() + 1, frame.bottom() - 1, TSweepPlot::GridColour),
                  frame.height() / 2)
            << "the grid line";
    }
    const int x300 = static_cast<int>(std::lround(axes.X(300)));
    EXPECT_NE(image.pixel(x300, frame.bottom() + 2), ink.rgb());
    EXPECT_LE(CountInColumn(image, x300, frame.top() + 1, frame.bottom() - 1, TSweepPlot::GridColour),
              static_cast<int>(plot.ValueTicks().size()))
        << "only where the grid's rows cross";
}

TEST(SweepPlot, FrequencyTicksForBandsOfEveryWidth)
{
    struct Case {
        const char* name;
        double low, high;
        std::vector<double> ticks;
    };
    const Case cases[] = {
        {"a decade and more", 140, 1300, {200, 500, 1000}},
        {"two decades", 3, 440, {5, 10, 20, 50, 100, 200}},
        {"within a decade", 140, 450, {200, 300, 400}},
        {"narrower than a step", 140, 180, {140, 150, 160, 170, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSweepPlot plot(TSweepQuantity::Gain);
        plot.SetBand(c.low, c.high);
        const std::vector<double> ticks = plot.FrequencyTicks();
        ASSERT_EQ(ticks.size(), c.ticks.size());
        for (std::size_t i = 0; i < ticks.size(); ++i)
            EXPECT_NEAR(ticks[i], c.ticks[i], 1e-9);
    }
}

TEST(SweepPlot, SwrCurvePassesThroughItsPointsWithOnePointFiveAndTwoMarked)
{
    TSweepPlot plot(TSweepQuantity::Swr);
    plot.SetBand(140, 1300);
    const std::vector<TSweepPoint> points{At(140, 1.2, 6, 20), At(300, 2.5, 7, 20), At(700, 1.8, 7, 20),
                                          At(1300, 1.1, 8, 20)};
    plot.SetPoints(points);
    const QImage image = Render(plot, PlotSize);
    EXPECT_EQ(plot.AxisBottom(), 1);
    EXPECT_EQ(plot.AxisTop(), 3) << "the lowest top that holds 2.5";
    const TAxes axes = AxesOf(plot, 140, 1300);
    const QRect frame = axes.frame;

    // The two marks: dashed lines across the plot at their values.
    for (const auto& [value, colour] : {std::pair{1.5, TSweepPlot::GoodSwrColour}, std::pair{2.0, TSweepPlot::FairSwrColour}}) {
        SCOPED_TRACE(value);
        const int y = static_cast<int>(std::lround(axes.Y(value)));
        EXPECT_GT(CountInRow(image, y, frame.left(), frame.right(), colour), frame.width() / 4);
        EXPECT_EQ(CountInRow(image, y + 3, frame.left(), frame.right(), colour), 0) << "one line only";
    }

    // Each point, and the middle of each straight piece between two.
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(points[i].Frequency);
        EXPECT_TRUE(NearAt(image, axes.X(points[i].Frequency), axes.Y(points[i].Swr), TSweepPlot::CurveColour));
        if (i + 1 < points.size()) {
            const double x = (axes.X(points[i].Frequency) + axes.X(points[i + 1].Frequency)) / 2;
            const double y = (axes.Y(points[i].Swr) + axes.Y(points[i + 1].Swr)) / 2;
            EXPECT_TRUE(NearAt(image, x, y, TSweepPlot::CurveColour));
        }
    }
    // Nothing of the curve where no data is: 300 MHz stands at 2.5, not at 1.2.
    EXPECT_FALSE(NearAt(image, axes.X(300), axes.Y(1.2), TSweepPlot::CurveColour, 2));
    EXPECT_EQ(plot.ValueTicks(), (std::vector<double>{1, 1.5, 2, 2.5, 3}));
    for (const double tick : plot.ValueTicks())
        EXPECT_EQ(image.pixel(frame.left() - 2, static_cast<int>(std::lround(axes.Y(tick)))),
                  TSweepPlot::FrameColour.rgb())
            << "tick at " << tick;
}

TEST(SweepPlot, SwrAxisGrowsToTenAndASpikeAboveStandsAtItsTop)
{
    struct Case {
        const char* name;
        double worst;
        double top;
    };
    const Case cases[] = {{"3 holds 3", 3, 3}, {"5 holds 4.2", 4.2, 5}, {"10 holds 9", 9, 10},
                          {"11.5 goes past 10", 11.5, 10}, {"infinite", std::numeric_limits<double>::infinity(), 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSweepPlot plot(TSweepQuantity::Swr);
        plot.SetBand(140, 1300);
        plot.SetPoints({At(140, 1.2, 6, 20), At(205, c.worst, 6, 20), At(1300, 1.3, 6, 20)});
        const QImage image = Render(plot, PlotSize);
        EXPECT_EQ(plot.AxisTop(), c.top);
        const TAxes axes = AxesOf(plot, 140, 1300);
        // The spike reaches the frame's top edge, inside it, at its frequency.
        const double y = axes.Y(std::min(c.worst, c.top));
        EXPECT_TRUE(NearAt(image, axes.X(205), std::max(y, axes.frame.top() + 1.0), TSweepPlot::CurveColour));
    }
}

TEST(SweepPlot, GainHasTheDesignsEstimateAsALineWithinItsAxis)
{
    TSweepPlot plot(TSweepQuantity::Gain);
    plot.SetBand(140, 1300);
    plot.SetReference(8.9);
    plot.SetPoints({At(140, 1.2, 5.7, 20), At(400, 1.2, 7.1, 20), At(1300, 1.2, 6.4, 20)});
    const QImage image = Render(plot, PlotSize);
    EXPECT_LE(plot.AxisBottom(), 5.7);
    EXPECT_GE(plot.AxisTop(), 8.9) << "the estimate stands inside the axis";
    const TAxes axes = AxesOf(plot, 140, 1300);
    const int y = static_cast<int>(std::lround(axes.Y(8.9)));
    EXPECT_GT(CountInRow(image, y, axes.frame.left(), axes.frame.right(), TSweepPlot::ReferenceColour),
              axes.frame.width() / 4);
    EXPECT_TRUE(NearAt(image, axes.X(400), axes.Y(7.1), TSweepPlot::CurveColour, 0));

    // Without an estimate there is no such line.
    plot.SetReference(std::nullopt);
    const QImage plain = Render(plot, PlotSize);
    const TAxes plainAxes = AxesOf(plot, 140, 1300);
    for (int row = plainAxes.frame.top(); row <= plainAxes.frame.bottom(); ++row)
        ASSERT_EQ(CountInRow(plain, row, plainAxes.frame.left(), plainAxes.frame.right(), TSweepPlot::ReferenceColour), 0);
}

TEST(SweepPlot, FrontToBackReadsFromZero)
{
    TSweepPlot plot(TSweepQuantity::FrontToBack);
    plot.SetBand(140, 1300);
    plot.SetPoints({At(140, 1.2, 6, 18), At(286, 1.2, 6, 4), At(1300, 1.2, 6, 24)});
    const QImage image = Render(plot, PlotSize);
    EXPECT_EQ(plot.AxisBottom(), 0);
    EXPECT_GE(plot.AxisTop(), 24);
    const TAxes axes = AxesOf(plot, 140, 1300);
    EXPECT_TRUE(NearAt(image, axes.X(286), axes.Y(4), TSweepPlot::CurveColour, 0)) << "the dip";
}

// A click picks the nearest point and the arrow keys, Home and End walk from it; the marker is a
// line through the whole height at the picked point's frequency.
TEST(SweepPlot, ClickAndKeysMoveTheMarker)
{
    TSweepPlot plot(TSweepQuantity::Gain);
    plot.setFont(DialogFont());
    plot.resize(PlotSize);
    plot.SetBand(140, 1300);
    const std::vector<TSweepPoint> points = MadeUpSweep(140, 1300, 5);
    plot.SetPoints(points);
    plot.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plot));
    QSignalSpy picked(&plot, &TSweepPlot::MarkerPicked);
    const TAxes axes = AxesOf(plot, 140, 1300);

    const auto markerAt = [&](int index) {
        EXPECT_EQ(plot.Marker(), index);
        const QImage image = plot.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int x = static_cast<int>(std::lround(axes.X(points[static_cast<std::size_t>(index)].Frequency)));
        EXPECT_GT(CountInColumn(image, x, axes.frame.top() + 1, axes.frame.bottom() - 1, TSweepPlot::MarkerColour),
                  axes.frame.height() * 2 / 3);
        for (std::size_t other = 0; other < points.size(); ++other) {
            if (static_cast<int>(other) == index)
                continue;
            const int elsewhere = static_cast<int>(std::lround(axes.X(points[other].Frequency)));
            EXPECT_EQ(CountInColumn(image, elsewhere, axes.frame.top() + 1, axes.frame.bottom() - 1,
                                    TSweepPlot::MarkerColour),
                      0);
        }
    };

    EXPECT_EQ(plot.Marker(), -1) << "nothing picked until the user picks";
    QTest::mouseClick(&plot, Qt::LeftButton, {}, QPoint(static_cast<int>(axes.X(points[2].Frequency)) + 4, 60));
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked.back().at(0).toInt(), 2);
    markerAt(2);

    struct Step {
        Qt::Key key;
        int index;
    };
    for (const Step step : {Step{Qt::Key_Right, 3}, Step{Qt::Key_Right, 4}, Step{Qt::Key_Right, 4},
                            Step{Qt::Key_Home, 0}, Step{Qt::Key_Left, 0}, Step{Qt::Key_End, 4}, Step{Qt::Key_Left, 3}}) {
        SCOPED_TRACE(step.index);
        QTest::keyClick(&plot, step.key);
        EXPECT_EQ(picked.back().at(0).toInt(), step.index);
        markerAt(step.index);
    }
}

// The pattern plot: the 0 dB ring for the maximum, 40 dB down at the centre, forward up.
TEST(PatternPlot, PatternsStandAtTheirDepthBelowTheMaximumWithForwardUp)
{
    TPatternPlot plot;
    TSweepPoint point = At(300, 1.2, 7, 20);
    // The element plane a circle at the maximum; across it a circle 20 dB down, half way in.
    point.ElementPlane.assign(PatternSteps, 7.0);
    point.CrossPlane.assign(PatternSteps, -13.0);
    plot.SetPoint(point);
    const QImage image = Render(plot, {240, 280});
    const QPointF c = plot.Centre();
    const double r = plot.Radius();
    ASSERT_GT(r, 60);
    for (int angle = 0; angle < 360; angle += 45) {
        SCOPED_TRACE(angle);
        const double s = std::sin(angle * std::numbers::pi / 180);
        const double k = std::cos(angle * std::numbers::pi / 180);
        EXPECT_TRUE(NearAt(image, c.x() + r * s, c.y() - r * k, TPatternPlot::ElementPlaneColour));
        EXPECT_TRUE(NearAt(image, c.x() + r / 2 * s, c.y() - r / 2 * k, TPatternPlot::CrossPlaneColour));
        EXPECT_FALSE(NearAt(image, c.x() + r * 0.75 * s, c.y() - r * 0.75 * k, TPatternPlot::ElementPlaneColour, 2));
    }

    // One lobe forward in each plane: the element plane's phi 0 and the cross plane's theta 90
    // point up.
    // The element plane's lobe 20 dB below the other, so that each shows.
    point.ElementPlane.assign(PatternSteps, -100.0);
    point.ElementPlane[0] = -13;
    point.CrossPlane.assign(PatternSteps, -100.0);
    point.CrossPlane[18] = 7;
    plot.SetPoint(point);
    const QImage lobes = Render(plot, {240, 280});
    EXPECT_TRUE(NearAt(lobes, c.x(), c.y() - r / 2, TPatternPlot::ElementPlaneColour));
    EXPECT_FALSE(NearAt(lobes, c.x(), c.y() - r * 0.75, TPatternPlot::ElementPlaneColour, 0));
    EXPECT_TRUE(NearAt(lobes, c.x(), c.y() - r, TPatternPlot::CrossPlaneColour));
    for (const QPointF elsewhere : {QPointF(c.x(), c.y() + r), QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y())}) {
        EXPECT_FALSE(NearAt(lobes, elsewhere.x(), elsewhere.y(), TPatternPlot::ElementPlaneColour, 3));
        EXPECT_FALSE(NearAt(lobes, elsewhere.x(), elsewhere.y(), TPatternPlot::CrossPlaneColour, 3));
    }

    // Nothing picked: the rings alone.
    plot.SetPoint(std::nullopt);
    const QImage empty = Render(plot, {240, 280});
    EXPECT_FALSE(NearAt(empty, c.x(), c.y() - r, TPatternPlot::ElementPlaneColour, 2));
}

}  // namespace
