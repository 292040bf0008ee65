#pragma once
// One quantity of a sweep over frequency, on a logarithmic frequency axis across the sweep's band:
// the SWR with its 1.5 and 2 marked, the gain with the design's estimated gain as a line for
// comparison, or the front-to-back ratio. The points come in as a sweep runs; a marker stands at
// the picked frequency, which a click (the nearest point) or the arrow keys, Home and End move.
// Drawn in paintEvent only, with QPainter.

#include "sim/Sweep.h"

#include <QColor>
#include <QWidget>

#include <optional>
#include <vector>

enum class TSweepQuantity { Swr, Gain, FrontToBack };

class TSweepPlot final : public QWidget {
    Q_OBJECT

public:
    static constexpr QColor FrameColour{0, 0, 0};
    static constexpr QColor GridColour{210, 210, 210};
    static constexpr QColor CurveColour{0, 0, 200};
    static constexpr QColor GoodSwrColour{0, 150, 0};    // SWR 1.5
    static constexpr QColor FairSwrColour{230, 130, 0};  // SWR 2
    static constexpr QColor ReferenceColour{150, 0, 150};
    static constexpr QColor MarkerColour{220, 0, 0};
    // The SWR axis runs from 1 to 3, 5 or 10, whichever first holds the finite values; higher ones
    // (an infinite SWR too) stand at its top.
    static constexpr double SwrAxisTops[] = {3, 5, 10};

    TSweepPlot(TSweepQuantity quantity, QWidget* parent = nullptr);

    // The frequency axis, MHz (low < high).
    void SetBand(double low, double high);
    // The line for comparison (the gain plot: the design's estimated gain, dBi); nothing for none.
    void SetReference(std::optional<double> value);
    // The points in rising frequency; the marker keeps its index, or falls to the last point.
    void SetPoints(const std::vector<TSweepPoint>& points);
    // The picked point, -1 for none; emits nothing.
    void SetMarker(int index);
    int Marker() const { return marker_; }

    // Where the axes' frame stands in the widget, and the value range of the vertical axis.
    QRect PlotArea() const;
    double AxisBottom() const { return bottom_; }
    double AxisTop() const { return top_; }
    // The frequencies and values that have a tick and a grid line.
    std::vector<double> FrequencyTicks() const;
    std::vector<double> ValueTicks() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user picked point `index`: a click or a key.
    void MarkerPicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    double ValueOf(const TSweepPoint& point) const;
    void FitAxis();
    // Where a frequency and a value stand in `area`, the PlotArea of the event at hand.
    double X(const QRect& area, double frequency) const;
    double Y(const QRect& area, double value) const;
    void Pick(int index);

    TSweepQuantity quantity_;
    double low_ = 1;
    double high_ = 10;
    std::optional<double> reference_;
    std::vector<double> frequencies_;
    std::vector<double> values_;
    int marker_ = -1;
    double bottom_ = 0;
    double top_ = 1;
    double step_ = 1;
};
