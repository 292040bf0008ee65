#include "ui/ResultsFit.h"

#include "ui/ModalForm.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QWidget>

#include <algorithm>

TResultsFit::TResultsFit(TModalForm* window, QTableView* table, std::vector<QWidget*> boxes, std::vector<QWidget*> below)
    : QObject(window), window_(window), table_(table), size_(window->size()), tableHeight_(table->height())
{
    boxes.push_back(table);
    for (QWidget* widget : boxes)
        shrinking_.push_back({widget, widget->height(), widget->y()});
    for (QWidget* widget : below)
        moving_.push_back({widget, widget->height(), widget->y()});
    window->installEventFilter(this);
}

bool TResultsFit::eventFilter(QObject* watched, QEvent* event)
{
    // The show event comes before the window is put on the screen; one the desktop sends, as the
    // window comes back from the taskbar, changes nothing.
    if (watched == window_ && event->type() == QEvent::Show && !event->spontaneous())
        Fit();
    return false;
}

const QScreen* TResultsFit::ScreenOpenedOn(const QMargins& frame) const
{
    // The screen that holds most of the frame at the size of the layout, where the window stands
    // or is about to stand (the middle of a frame taller than its screen lies below it); else that
    // of the window it is opened from.
    const QRect outer = QRect(window_->pos(), size_).adjusted(0, 0, frame.left() + frame.right(),
                                                              frame.top() + frame.bottom());
    const QScreen* most = nullptr;
    qint64 mostArea = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry() & outer;
        const qint64 area = qint64(common.width()) * common.height();
        if (area > mostArea) {
            most = screen;
            mostArea = area;
        }
    }
    if (most)
        return most;
    if (const QWidget* opener = QApplication::activeWindow(); opener && opener != window_) {
        if (const QScreen* screen = QGuiApplication::screenAt(opener->frameGeometry().center()))
            return screen;
    }
    return QGuiApplication::primaryScreen();
}

int TResultsFit::MostTheTableGives() const
{
    // The header, five whole rows and the horizontal scroll bar, which a long table shows beside
    // its vertical one, within the table's edge.
    const QHeaderView* header = table_->horizontalHeader();
    const int captions = header->isHidden() ? 0 : std::max(header->minimumHeight(), header->sizeHint().height());
    const int rows = RowsKeptInView * table_->verticalHeader()->defaultSectionSize();
    const int bar = table_->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                        ? 0
                        : table_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table_);
    const int least = 2 * table_->frameWidth() + captions + rows + bar;
    return std::max(tableHeight_ - least, 0);
}

void TResultsFit::Fit()
{
    const QMargins frame = window_->FrameMargins();
    const QScreen* screen = ScreenOpenedOn(frame);
    QRect area;
    int missing = 0;
    if (screen) {
        area = screen->availableGeometry();
        missing = size_.height() + frame.top() + frame.bottom() - area.height();
    }
    const int shortening = std::clamp(missing, 0, MostTheTableGives());

    window_->setFixedSize(size_.width(), size_.height() - shortening);
    for (const TPlaced& placed : shrinking_)
        placed.widget->resize(placed.widget->width(), placed.height - shortening);
    for (const TPlaced& placed : moving_)
        placed.widget->move(placed.widget->x(), placed.top - shortening);
    // A shortened frame is as tall as the area, or taller: it fits from the area's top only.
    if (missing > 0)
        window_->move(window_->x(), area.top());
}
