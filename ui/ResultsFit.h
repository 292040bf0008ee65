#pragma once
// The results window on a screen lower than its frame. At each showing, on the screen the window
// opens on: when the frame would be taller than the screen's available area, the window is made
// shorter by what is missing, the table and the group box around it lose that height, the
// controls below them move up with the bottom edge, and the frame's top stands at the top of the
// area. The table keeps at least five rows in view; on a still lower screen the window keeps that
// height. A window that fits has the size and the place of its layout, untouched.

#include <QMargins>
#include <QObject>
#include <QSize>

#include <vector>

class QScreen;
class QTableView;
class QWidget;
class TModalForm;

class TResultsFit final : public QObject {
public:
    // The layout as it stands when this is made is the one for a screen that fits. `boxes` lose
    // the missing height along with the table, the controls `below` move up by it.
    TResultsFit(TModalForm* window, QTableView* table, std::vector<QWidget*> boxes, std::vector<QWidget*> below);

    // Runs by itself each time the window is shown, before it reaches the screen.
    void Fit();

    // The rows that stay in view however low the screen is.
    static constexpr int RowsKeptInView = 5;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TPlaced {
        QWidget* widget;
        int height;
        int top;
    };

    const QScreen* ScreenOpenedOn(const QMargins& frame) const;
    int MostTheTableGives() const;

    TModalForm* window_;
    QTableView* table_;
    QSize size_;
    int tableHeight_;
    std::vector<TPlaced> shrinking_;
    std::vector<TPlaced> moving_;
};
