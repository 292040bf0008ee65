/*
 * Paints a polar chart of two gain curves, with its grid, legend and frequency caption. SetPoint
 * stores a copy of the data and asks for a repaint; paintEvent later draws everything from that
 * copy. Centre and Radius derive the geometry from the current widget size and font, so a resize
 * needs no stored layout. The grid and legend are painted even with no data, and both curves share
 * one reference maximum, which keeps their levels comparable.
 */
#include "ui/PatternPlot.h"

#include "sim/SweepText.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// Radians per degree, for the sine and cosine calls.
constexpr double Degree = std::numbers::pi / 180;

// The legend's two lines below the plot.
int LegendHeight(const QFontMetrics& metrics)
{
    // Centre, Radius, sizeHint and paintEvent all rely on this height, so a change here moves the
    // plot and the legend together.
    return 2 * metrics.height() + 4;
}

}  // namespace

TPatternPlot::TPatternPlot(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    // The plot is only painted, so this name is what assistive tools can read out.
    setAccessibleName(QString::fromUtf8("Диаграмма направленности"));
}

void TPatternPlot::SetPoint(const std::optional<TSweepPoint>& point)
{
    point_ = point;
    // Schedules a paint rather than drawing at once; several calls in a row may end in a single
    // repaint.
    update();
}

QPointF TPatternPlot::Centre() const
{
    // The top strip is kept for the frequency caption, and the plot is centred between it and the
    // legend.
    const int top = fontMetrics().height() + 2;
    const int bottom = height() - LegendHeight(fontMetrics());
    return {width() / 2.0, (top + bottom) / 2.0};
}

double TPatternPlot::Radius() const
{
    const int top = fontMetrics().height() + 2;
    // The same top and bottom as in Centre; the two must agree or the rings would run into the
    // caption or legend.
    const int bottom = height() - LegendHeight(fontMetrics());
    // Room for the angles' labels around the outer ring.
    const double across = width() / 2.0 - fontMetrics().horizontalAdvance(QStringLiteral("270\u00B0")) - 3;
    const double down = (bottom - top) / 2.0 - fontMetrics().height() - 2;
    // The smaller direction wins so that the rings stay round. The floor of 10 keeps the radius
    // positive in a tiny widget, where the subtractions could go below zero.
    return std::max(10.0, std::min(across, down));
}

QSize TPatternPlot::sizeHint() const
{
    // Adding the caption strip and the legend to 220 leaves a square of 220 by 220 for the plot
    // itself.
    return {220, 220 + fontMetrics().height() + 2 + LegendHeight(fontMetrics())};
}

QSize TPatternPlot::minimumSizeHint() const
{
    return {120, 140};
}

void TPatternPlot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics = fontMetrics();
    const QColor text = palette().color(QPalette::Text);
    const QPointF centre = Centre();
    const double radius = Radius();

    // Rings every 10 dB, spokes every 30 degrees; 0 at the top, forward.
    painter.setPen(RingColour);
    painter.setBrush(Qt::NoBrush);
    // With RangeDb at 40 this gives 4 rings, at the full radius, 3/4, 1/2 and 1/4 of it; the
    // centre stands for -40 dB.
    const int rings = static_cast<int>(RangeDb / 10);
    for (int ring = 0; ring < rings; ++ring) {
        const double r = radius * (rings - ring) / rings;
        painter.drawEllipse(centre, r, r);
    }
    for (int angle = 0; angle < 360; angle += 30) {
        // Sine goes to x and cosine is subtracted from y, because y grows downwards: 0 degrees
        // points up and 90 points right.
        const QPointF end(centre.x() + radius * std::sin(angle * Degree),
                          centre.y() - radius * std::cos(angle * Degree));
        painter.drawLine(centre, end);
    }
    painter.setPen(text);
    for (int angle = 0; angle < 360; angle += 90) {
        const QString label = QString::number(angle) + QChar(0x00B0);
        // Half a text height beyond the outer ring, so that a label centred on this point clears
        // the line.
        const double r = radius + metrics.height() / 2.0 + 1;
        const QPointF at(centre.x() + r * std::sin(angle * Degree), centre.y() - r * std::cos(angle * Degree));
        const int w = metrics.horizontalAdvance(label);
        painter.drawText(QRectF(at.x() - w / 2.0 - 1, at.y() - metrics.height() / 2.0, w + 2, metrics.height()),
                         Qt::AlignCenter, label);
    }
    // Starts at 1, leaving the outer 0 dB ring without a label; the others read -10, -20 and -30,
    // each just under the top of its ring.
    for (int ring = 1; ring < rings; ++ring) {
        const QString label = QString::number(-10 * ring);
        const double r = radius * (rings - ring) / rings;
        painter.drawText(QPointF(centre.x() + 2, centre.y() - r + metrics.ascent()), label);
    }

    // The legend.
    const int legendTop = height() - LegendHeight(metrics) + 2;
    const struct {
        QColor colour;
        const char* name;
    } legend[] = {{ElementPlaneColour, "в плоскости элементов"}, {CrossPlaneColour, "поперек элементов"}};
    for (int line = 0; line < 2; ++line) {
        const int y = legendTop + line * metrics.height() + metrics.height() / 2;
        painter.setPen(QPen(legend[line].colour, 2));
        painter.drawLine(4, y, 20, y);
        painter.setPen(text);
        painter.drawText(QRect(24, y - metrics.height() / 2, width() - 24, metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(legend[line].name));
    }

    // Without a point the grid and legend stay as an empty chart.
    if (!point_)
        return;
    painter.setPen(text);
    painter.drawText(QRect(2, 0, width() - 4, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString(FixedNumber(point_->Frequency, 3) + " МГц"));

    // The maximum is taken over both planes and skips infinite and NaN gains, which would spoil
    // the scale.
    double most = -std::numeric_limits<double>::infinity();
    for (const std::vector<double>* plane : {&point_->ElementPlane, &point_->CrossPlane})
        for (const double gain : *plane)
            if (std::isfinite(gain))
                most = std::max(most, gain);
    // Still minus infinity when no gain was finite; the frequency caption is already drawn and the
    // curves are left out.
    if (!std::isfinite(most))
        return;

    // The element plane's angle is phi; across the elements theta, 90 of which is forward.
    const auto draw = [&](const std::vector<double>& gains, double offset, const QColor& colour) {
        if (gains.empty())
            return;
        QPainterPath path;
        // The samples are taken as evenly spread over the full circle, so 72 gains lie 5 degrees
        // apart.
        const double step = 360.0 / static_cast<double>(gains.size());
        // Runs one step past the end, and the modulo brings back the first gain, which closes the
        // curve.
        for (std::size_t i = 0; i <= gains.size(); ++i) {
            const double gain = gains[i % gains.size()];
            // Maps the gain to a share of the radius: the maximum gives 1, 20 dB below it gives
            // 0.5, and 40 dB or more below gives 0. A gain that is not finite also goes to the
            // centre.
            const double depth = std::isfinite(gain) ? std::clamp((gain - most + RangeDb) / RangeDb, 0.0, 1.0) : 0.0;
            const double angle = (static_cast<double>(i) * step + offset) * Degree;
            const QPointF at(centre.x() + radius * depth * std::sin(angle),
                             centre.y() - radius * depth * std::cos(angle));
            if (i == 0)
                path.moveTo(at);
            else
                path.lineTo(at);
        }
        painter.setPen(QPen(colour, 1.5));
        painter.drawPath(path);
    };
    // The offset of -90 turns theta 90 to the top, where phi 0 lies in the other plane. The
    // element plane is drawn last and covers this curve where they meet.
    draw(point_->CrossPlane, -90, CrossPlaneColour);
    draw(point_->ElementPlane, 0, ElementPlaneColour);
}
