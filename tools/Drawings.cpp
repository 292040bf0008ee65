#include "tools/Drawings.h"

#include <QPainter>

#include <cmath>
#include <vector>

namespace {

// The element lengths and places of a real design, in drawing pixels: each element is Tau times
// the one before it, and each spacing is 2 Sigma times the longer element's length.
struct Element {
    int halfLength;
    int position;  // along the boom, from the longest element
};

std::vector<Element> LogPeriodicElements(int count, double tau, double sigma, double longest)
{
    std::vector<Element> elements;
    double length = longest;
    double position = 0;
    for (int i = 0; i < count; ++i) {
        elements.push_back({static_cast<int>(std::lround(length / 2)), static_cast<int>(std::lround(position))});
        position += 2 * sigma * length;
        length *= tau;
    }
    return elements;
}

constexpr double Tau = 0.85;
constexpr int ElementCount = 12;

// Everything is laid out on whole pixels so that the straight lines come out sharp, one or two
// pixels wide, and only the round parts and the dashes are antialiased.
class Sketch {
public:
    Sketch(int width, int height) : sheet_(width, height, QImage::Format_RGB32)
    {
        sheet_.fill(Qt::white);
        painter_.begin(&sheet_);
        painter_.setRenderHint(QPainter::Antialiasing);
    }

    QImage Finish()
    {
        painter_.end();
        return sheet_;
    }

    // A solid band of whole pixels: columns left..right, rows top..bottom, all inclusive.
    void Fill(int left, int top, int right, int bottom, const QColor& colour = Qt::black)
    {
        painter_.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), colour);
    }

    // A part seen from outside: one-pixel outline on the given border columns and rows, white
    // inside, hiding whatever lies behind it.
    void Outline(int left, int top, int right, int bottom)
    {
        Fill(left, top, right, bottom, Qt::white);
        Fill(left, top, right, top);
        Fill(left, bottom, right, bottom);
        Fill(left, top, left, bottom);
        Fill(right, top, right, bottom);
    }

    void Dot(double x, double y, double radius, bool filled)
    {
        // A little heavier than the straight lines, which antialiasing would otherwise grey out.
        painter_.setPen(QPen(Qt::black, 1.3));
        painter_.setBrush(filled ? Qt::black : Qt::white);
        painter_.drawEllipse(QPointF(x, y), radius, radius);
    }

    // A centre line, long dash and dot, along a pixel column or row.
    void CentreLine(int x0, int y0, int x1, int y1)
    {
        QPen pen(Qt::black, 1.0);
        pen.setDashPattern({12, 3, 2, 3});
        pen.setCapStyle(Qt::FlatCap);
        painter_.setPen(pen);
        painter_.drawLine(QPointF(x0 + 0.5, y0 + 0.5), QPointF(x1 + 0.5, y1 + 0.5));
    }

private:
    QImage sheet_;
    QPainter painter_;
};

}  // namespace

QImage DrawSmallAntenna()
{
    Sketch sketch(295, 142);
    const int axis = 70;       // the boom's centre row
    const int boomHalf = 3;    // the two boom halves as a double line 7 pixels apart
    const int firstX = 41;     // the longest element
    const auto elements = LogPeriodicElements(ElementCount, Tau, 0.15, 120);
    const int rear = firstX - 12;
    const int front = firstX + elements.back().position + 24;

    sketch.CentreLine(rear - 10, axis, front + 10, axis);
    sketch.Fill(rear, axis - boomHalf, front, axis - boomHalf);
    sketch.Fill(rear, axis + boomHalf, front, axis + boomHalf);
    sketch.Fill(rear, axis - boomHalf, rear, axis + boomHalf);
    sketch.Fill(front, axis - boomHalf, front, axis + boomHalf);
    for (const Element& element : elements) {
        const int x = firstX + element.position;
        sketch.Fill(x, axis - element.halfLength, x + 1, axis + element.halfLength);
    }
    return sketch.Finish();
}

QImage DrawFullAntenna()
{
    Sketch sketch(524, 606);
    const auto elements = LogPeriodicElements(ElementCount, Tau, 0.11, 300);
    const int axis = 211;     // the boom's centre column in the top and end views
    const int firstY = 66;    // the longest element
    const int tubeHalf = 4;   // a boom half is a tube 9 pixels across
    const int plateHalf = 8;  // the clamp plate that holds an element on the boom
    const int rear = firstY - 20;
    const int front = firstY + elements.back().position + 26;

    // Top view: the boom halves lie one above the other and look like one bar; each element
    // runs across it on a clamp plate.
    sketch.Outline(axis - tubeHalf, rear, axis + tubeHalf, front);
    for (const Element& element : elements) {
        const int y = firstY + element.position;
        sketch.Fill(axis - element.halfLength, y, axis + element.halfLength, y + 1);
        sketch.Outline(axis - plateHalf, y - 3, axis + plateHalf, y + 4);
    }
    sketch.CentreLine(axis, rear - 14, axis, front + 14);

    // Side view, to the right and in line: the two boom halves side by side with insulating
    // spacers between them; each element's near half is held on one half, the next element's
    // on the other.
    const int leftTube = 439;             // centre column of the left boom half
    const int rightTube = leftTube + 20;  // and of the right one
    for (int y : {rear + 6, (rear + front) / 2, front - 11})
        sketch.Outline(leftTube + tubeHalf, y, rightTube - tubeHalf, y + 5);
    sketch.Outline(leftTube - tubeHalf, rear, leftTube + tubeHalf, front);
    sketch.Outline(rightTube - tubeHalf, rear, rightTube + tubeHalf, front);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const int y = firstY + elements[i].position;
        const int tube = i % 2 == 0 ? leftTube : rightTube;
        sketch.Outline(tube - plateHalf + 1, y - 3, tube + plateHalf - 1, y + 4);
        sketch.Dot(tube + 0.5, y + 1.0, 2.2, true);  // the element tube, end on
    }
    sketch.CentreLine((leftTube + rightTube) / 2, rear - 14, (leftTube + rightTube) / 2, front + 14);

    // End view, below the top view and in line with it: the two boom halves end on, one above
    // the other, each with element halves going out to both sides.
    const int upper = front + 62;
    const int lower = upper + 20;
    const int longestHalf = elements.front().halfLength;
    sketch.Outline(axis - 3, upper + 6, axis + 3, lower - 5);
    for (int y : {upper, lower}) {
        sketch.Fill(axis - longestHalf, y, axis + longestHalf, y + 1);
        sketch.Outline(axis - plateHalf - 1, y - 5, axis + plateHalf + 1, y + 6);
        sketch.Dot(axis + 0.5, y + 1.0, tubeHalf + 0.5, false);
    }
    sketch.CentreLine(axis, upper - 18, axis, lower + 20);
    return sketch.Finish();
}
