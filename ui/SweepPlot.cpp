/*
 * Draws one curve of a sweep over a logarithmic frequency axis and lets the user pick one of its
 * points. SetPoints splits the points into two parallel lists, frequencies_ and values_, and
 * FitAxis derives the vertical axis from the values and the reference. paintEvent only reads that
 * state, placing it with X and Y inside PlotArea; a click is measured with the same X, so it
 * matches what was drawn. Clicks and keys go through Pick, which moves the marker and emits
 * MarkerPicked, while SetMarker moves it silently.
 */
#include "ui/SweepPlot.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionFocusRect>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int LeftMargin = 36;   // the values' labels
constexpr int RightMargin = 8;
constexpr int TickLength = 3;

const char* Title(TSweepQuantity quantity)
{
    switch (quantity) {
    case TSweepQuantity::Swr:
        return "КСВ";
    case TSweepQuantity::Gain:
        return "Усиление, dBi";
    case TSweepQuantity::FrontToBack:
        return "Вперед/назад, дБ";
    }
    return "";
}

// 1, 2 or 5 times a power of ten: the step that cuts `span` into about four parts.
double NiceStep(double span)
{
    // The span must be above zero for the logarithm. A span of 10 gives rough 2.5 and decade 1, so
    // 1 and 2 are too small and the step is 5; a span of 30 gives 7.5 and falls through to 10.
    const double rough = span / 4;
    const double decade = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double mantissa : {1.0, 2.0, 5.0}) {
        if (mantissa * decade >= rough)
            return mantissa * decade;
    }
    return 10 * decade;
}

// The tolerance takes up the rounding error of computed ticks, so that 2.9999999999 is still
// written as 3.
QString TickText(double value)
{
    // Integers as integers; a fraction to the digits the steps need, "." whatever the locale.
    if (std::fabs(value - std::round(value)) < 1e-9)
        return QString::number(std::llround(value));
    return QString::number(value, 'g', 4);
}

}  // namespace

TSweepPlot::TSweepPlot(TSweepQuantity quantity, QWidget* parent) : QWidget(parent), quantity_(quantity)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setAccessibleName(QString::fromUtf8(Title(quantity)));
    // Gives the axis a usable range before any points come: 1 to 3 for the SWR, 0 to 10 for the
    // other two.
    FitAxis();
}

void TSweepPlot::SetBand(double low, double high)
{
    low_ = low;
    high_ = high;
    update();
}

void TSweepPlot::SetReference(std::optional<double> value)
{
    reference_ = value;
    FitAxis();
    update();
}

void TSweepPlot::SetPoints(const std::vector<TSweepPoint>& points)
{
    frequencies_.clear();
    values_.clear();
    for (const TSweepPoint& point : points) {
        frequencies_.push_back(point.Frequency);
        values_.push_back(ValueOf(point));
    }
    // Compared as int, so that -1 for no marker stays below any size; an empty list turns a set
    // marker into -1.
    if (marker_ >= static_cast<int>(points.size()))
        marker_ = static_cast<int>(points.size()) - 1;
    FitAxis();
    update();
}

void TSweepPlot::SetMarker(int index)
{
    // With no points the upper bound is -1 as well, so the bounds stay in order and the marker
    // becomes none.
    marker_ = std::clamp(index, -1, static_cast<int>(frequencies_.size()) - 1);
    update();
}

double TSweepPlot::ValueOf(const TSweepPoint& point) const
{
    switch (quantity_) {
    case TSweepQuantity::Swr:
        return point.Swr;
    case TSweepQuantity::Gain:
        return point.ForwardGain;
    case TSweepQuantity::FrontToBack:
        return point.FrontToBack;
    }
    return 0;
}

void TSweepPlot::FitAxis()
{
    // The ends start crossed, so the first finite value sets both; if least is still infinite
    // afterwards, there was none.
    double least = std::numeric_limits<double>::infinity();
    double most = -least;
    for (const double value : values_) {
        if (std::isfinite(value)) {
            least = std::min(least, value);
            most = std::max(most, value);
        }
    }
    if (quantity_ == TSweepQuantity::Swr) {
        // An infinite SWR (a short or an open at the feed) needs the tallest axis.
        if (std::any_of(values_.begin(), values_.end(), [](double value) { return std::isinf(value); }))
            most = std::numeric_limits<double>::infinity();
        bottom_ = 1;
        // The tallest axis stands unless a lower one holds the highest value: 2.4 gives 3, 3.2
        // gives 5, and 12 matches none and keeps 10. With no values most is minus infinity and the
        // first top, 3, is taken.
        top_ = SwrAxisTops[std::size(SwrAxisTops) - 1];
        for (const double top : SwrAxisTops) {
            if (!(most > top)) {
                top_ = top;
                break;
            }
        }
        step_ = top_ <= 3 ? 0.5 : 1;
        return;
    }
    if (reference_) {
        least = std::min(least, *reference_);
        most = std::max(most, *reference_);
    }
    if (quantity_ == TSweepQuantity::FrontToBack) {
        // A ratio reads from zero up.
        least = std::min(least, 0.0);
        most = std::max(most, 10.0);
    }
    if (!std::isfinite(least)) {
        least = 0;
        most = 10;
    }
    // At least 4 dB of range, so that a flat curve does not fill the whole height with its ripple.
    if (most - least < 4) {
        // Values from 7 to 8 widen to 5.5 to 9.5; the step is then 1 and the axis runs from 5 to
        // 10.
        const double middle = (most + least) / 2;
        least = middle - 2;
        most = middle + 2;
    }
    step_ = NiceStep(most - least);
    // Rounded outwards to whole steps, so that the finite values and the reference stay inside and
    // the ticks reach both ends.
    bottom_ = std::floor(least / step_) * step_;
    top_ = std::ceil(most / step_) * step_;
}

QRect TSweepPlot::PlotArea() const
{
    const int line = fontMetrics().height();
    const int top = line + 4;
    const int bottom = height() - line - 4;
    return QRect(QPoint(LeftMargin, top), QPoint(width() - 1 - RightMargin, bottom));
}

std::vector<double> TSweepPlot::FrequencyTicks() const
{
    // 1, 2 and 5 times each power of ten in the band; in a band narrower than that, every digit.
    if (!(low_ > 0 && high_ > low_))
        return {};
    std::vector<double> ticks;
    // The first set that yields two ticks wins: a band from 3 to 30 takes 5, 10 and 20 from the
    // short set, while 6 to 9 finds none there and takes 6, 7, 8 and 9 from the long one.
    for (const std::initializer_list<double> mantissas : {std::initializer_list<double>{1, 2, 5},
                                                          std::initializer_list<double>{1, 2, 3, 4, 5, 6, 7, 8, 9}}) {
        ticks.clear();
        for (int power = static_cast<int>(std::floor(std::log10(low_))); std::pow(10.0, power) <= high_; ++power) {
            for (const double mantissa : mantissas) {
                const double tick = mantissa * std::pow(10.0, power);
                if (tick >= low_ && tick <= high_)
                    ticks.push_back(tick);
            }
        }
        if (ticks.size() >= 2)
            return ticks;
    }
    // A band narrower still: even steps across it.
    const double step = NiceStep(high_ - low_);
    ticks.clear();
    // From 14 to 14.35 neither set finds two ticks; a quarter of the span is 0.0875, so the step
    // is 0.1, counted from its first multiple in the band.
    for (double tick = std::ceil(low_ / step) * step; tick <= high_; tick += step)
        ticks.push_back(tick);
    return ticks;
}

std::vector<double> TSweepPlot::ValueTicks() const
{
    // The SWR's tall axis in even steps above 2, where the detail no longer matters.
    if (quantity_ == TSweepQuantity::Swr && top_ > 5)
        return {1, 2, 4, 6, 8, 10};
    std::vector<double> ticks;
    // Rounded to the nearest whole, because the division may come out just under it: 1 to 3 in
    // steps of 0.5 gives a count of 4 and so five ticks.
    const int count = static_cast<int>(std::lround((top_ - bottom_) / step_));
    for (int i = 0; i <= count; ++i)
        ticks.push_back(bottom_ + i * step_);
    return ticks;
}

double TSweepPlot::X(const QRect& area, double frequency) const
{
    // low_ falls on the left edge and high_ on the right one; in a band from 1 to 100 the
    // frequency 10 stands halfway. This needs 0 < low_ < high_, as equal ends make the divisor
    // zero.
    return area.left() + (area.width() - 1) * std::log(frequency / low_) / std::log(high_ / low_);
}

double TSweepPlot::Y(const QRect& area, double value) const
{
    // Puts an infinite SWR at the top of the axis. NaN passes through clamp, so paintEvent leaves
    // such values out before it asks for a position.
    const double clamped = std::clamp(value, bottom_, top_);
    return area.bottom() - (area.height() - 1) * (clamped - bottom_) / (top_ - bottom_);
}

QSize TSweepPlot::sizeHint() const
{
    return {360, 120};
}

QSize TSweepPlot::minimumSizeHint() const
{
    return {160, 80};
}

void TSweepPlot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = PlotArea();
    const QColor text = palette().color(QPalette::Text);
    const QFontMetrics metrics = fontMetrics();

    painter.setPen(text);
    painter.drawText(QRect(LeftMargin, 2, width() - LeftMargin, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromUtf8(Title(quantity_)));

    // The grid, the ticks and their labels, then the frame over them.
    for (const double tick : FrequencyTicks()) {
        const int x = static_cast<int>(std::lround(X(area, tick)));
        painter.setPen(GridColour);
        painter.drawLine(x, area.top() + 1, x, area.bottom() - 1);
        painter.setPen(FrameColour);
        painter.drawLine(x, area.bottom() + 1, x, area.bottom() + TickLength);
        painter.setPen(text);
        const QString label = TickText(tick);
        const int width = metrics.horizontalAdvance(label);
        painter.drawText(QRect(x - width / 2 - 1, area.bottom() + TickLength, width + 2, metrics.height()),
                         Qt::AlignCenter, label);
    }
    for (const double tick : ValueTicks()) {
        const int y = static_cast<int>(std::lround(Y(area, tick)));
        painter.setPen(GridColour);
        painter.drawLine(area.left() + 1, y, area.right() - 1, y);
        painter.setPen(FrameColour);
        painter.drawLine(area.left() - TickLength, y, area.left() - 1, y);
        painter.setPen(text);
        painter.drawText(QRect(0, y - metrics.height() / 2, area.left() - TickLength - 2, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, TickText(tick));
    }

    // The lines for comparison, dashed across the whole band.
    const auto level = [&](double value, const QColor& colour) {
        // Y would clamp a value off the axis to its edge and show the line at a false height. The
        // SWR axis is not fitted to the reference, so there one can lie outside.
        if (value < bottom_ || value > top_)
            return;
        QPen pen(colour, 1, Qt::DashLine);
        painter.setPen(pen);
        const int y = static_cast<int>(std::lround(Y(area, value)));
        painter.drawLine(area.left() + 1, y, area.right() - 1, y);
    };
    if (quantity_ == TSweepQuantity::Swr) {
        level(1.5, GoodSwrColour);
        level(2, FairSwrColour);
    }
    if (reference_)
        level(*reference_, ReferenceColour);

    painter.setPen(FrameColour);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area.adjusted(0, 0, -1, -1));

    // The curve within the frame; a value that is not a number breaks it.
    painter.save();
    // Keeps the stroke and the point squares off the frame and the labels; a point at the very top
    // shows only its lower part.
    painter.setClipRect(area.adjusted(1, 1, -1, -1));
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath curve;
    bool drawing = false;
    for (std::size_t i = 0; i < values_.size(); ++i) {
        if (std::isnan(values_[i])) {
            drawing = false;
            continue;
        }
        const QPointF point(X(area, frequencies_[i]), Y(area, values_[i]));
        if (drawing)
            curve.lineTo(point);
        else
            curve.moveTo(point);
        drawing = true;
    }
    painter.setPen(QPen(CurveColour, 1.5));
    // The brush is still NoBrush here; with another one the path would be filled as well.
    painter.drawPath(curve);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(CurveColour);
    // The squares also show a lone value between two NaNs, for which the path has only a moveTo
    // and no line.
    for (std::size_t i = 0; i < values_.size(); ++i) {
        if (!std::isnan(values_[i]))
            painter.drawRect(QRectF(X(area, frequencies_[i]) - 1.5, Y(area, values_[i]) - 1.5, 3, 3));
    }
    painter.restore();

    if (marker_ >= 0) {
        const int x = static_cast<int>(std::lround(X(area, frequencies_[static_cast<std::size_t>(marker_)])));
        painter.setPen(MarkerColour);
        painter.drawLine(x, area.top() + 1, x, area.bottom() - 1);
    }

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(1, 1, -1, -1);
        focus.backgroundColor = palette().color(QPalette::Base);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void TSweepPlot::Pick(int index)
{
    if (frequencies_.empty())
        return;
    // An arrow key may ask for one step beyond an end; the marker then stays on the end point, and
    // the signal is emitted all the same. An empty list is turned away first, as it would cross
    // the bounds.
    index = std::clamp(index, 0, static_cast<int>(frequencies_.size()) - 1);
    SetMarker(index);
    emit MarkerPicked(index);
}

void TSweepPlot::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || frequencies_.empty()) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The point nearest the click along the frequency axis.
    const QRect area = PlotArea();
    const double x = event->position().x();
    int nearest = 0;
    double nearestOff = std::fabs(X(area, frequencies_.front()) - x);
    for (int i = 1; i < static_cast<int>(frequencies_.size()); ++i) {
        const double off = std::fabs(X(area, frequencies_[static_cast<std::size_t>(i)]) - x);
        // Strictly less, so that of two equally near points the earlier one stays.
        if (off < nearestOff) {
            nearest = i;
            nearestOff = off;
        }
    }
    Pick(nearest);
}

void TSweepPlot::keyPressEvent(QKeyEvent* event)
{
    const int last = static_cast<int>(frequencies_.size()) - 1;
    switch (event->key()) {
    case Qt::Key_Left:
        Pick(marker_ < 0 ? 0 : marker_ - 1);
        break;
    case Qt::Key_Right:
        Pick(marker_ < 0 ? 0 : marker_ + 1);
        break;
    case Qt::Key_Home:
        Pick(0);
        break;
    case Qt::Key_End:
        Pick(last);
        break;
    default:
        // Not accepted here, so that a key this plot does not use, such as Escape, can still reach
        // the parent.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TSweepPlot::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void TSweepPlot::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}
