#pragma once
// The two principal-plane patterns of one frequency on a polar plot: the plane of the elements and
// the plane across them, in dB below the higher maximum of the two, RangeDb deep. Forward (along
// the boom towards the shortest element) points up, the angles run clockwise; rings every 10 dB.
// Drawn in paintEvent only, with QPainter.

#include "sim/Sweep.h"

#include <QColor>
#include <QWidget>

#include <optional>
#include <vector>

class TPatternPlot final : public QWidget {
    Q_OBJECT

public:
    static constexpr double RangeDb = 40;
    static constexpr QColor RingColour{190, 190, 190};
    static constexpr QColor ElementPlaneColour{0, 0, 200};
    static constexpr QColor CrossPlaneColour{220, 0, 0};

    explicit TPatternPlot(QWidget* parent = nullptr);

    // The point whose patterns to show; nothing clears the plot.
    void SetPoint(const std::optional<TSweepPoint>& point);

    // The centre and the radius of the 0 dB ring.
    QPointF Centre() const;
    double Radius() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<TSweepPoint> point_;
};
