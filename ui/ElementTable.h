#pragma once
// The element table of the results window: its rows, five texts per element under the five
// column captions, and the look of its items, drawn as a list view draws them. Only the first
// column, the element's number, can be edited in place; an edit changes only the text shown, until
// the rows are set again.

#include "text/ResultsText.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

#include <array>
#include <vector>

class TElementRows final : public QAbstractTableModel {
public:
    static constexpr int ColumnCount = ElementColumnCount;
    using TRow = std::array<QString, ColumnCount>;

    TElementRows(const TRow& captions, QObject* parent);

    // Replaces every row; the view starts again with no current item and no selection.
    void SetRows(std::vector<TRow> rows);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    TRow captions_;
    std::vector<TRow> rows_;
};

// A list view marks its selected item in the first column only, the item's own text; the row's
// other columns stay as they are, though the whole row is what gets selected. The number is edited
// in a single-line box, like the six of the main window.
class TListViewItems final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
