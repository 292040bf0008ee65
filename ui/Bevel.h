#pragma once
// A bevel drawn as its top line only: one etched horizontal line (a shadow line with a light line
// under it) along the top edge of its rectangle. Takes no focus and no mouse input.

#include <QWidget>

class TBevel : public QWidget {
public:
    TBevel(QWidget* parent, const QRect& geometry);

protected:
    void paintEvent(QPaintEvent* event) override;
};
