/*
 * Holds the element table's texts in memory, serves them to Qt views and draws and edits their
 * cells. SetRows swaps in a whole new set of rows, which views then read back through the counts,
 * data and headerData. An accepted edit passes through setData into the same stored rows, so later
 * reads return the edited text. Positions are checked before the rows or captions are indexed.
 */
#include "ui/ElementTable.h"

#include "ui/Controls.h"

#include <QLineEdit>
#include <QPainter>

#include <cstddef>
#include <utility>

namespace {

// Qt counts rows and columns in int. A negative position would turn into a huge index here, so
// callers check the range first.
std::size_t At(int position)
{
    return static_cast<std::size_t>(position);
}

}  // namespace

TElementRows::TElementRows(const TRow& captions, QObject* parent) : QAbstractTableModel(parent), captions_(captions) {}

void TElementRows::SetRows(std::vector<TRow> rows)
{
    // The swap has to stay between the begin and end calls, which tell attached views to drop
    // their indexes into the old rows.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int TElementRows::rowCount(const QModelIndex& parent) const
{
    // A valid parent means a cell, and cells have no children in a flat table.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TElementRows::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TElementRows::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    // Display and edit roles share one text, so an editor opens with what the cell shows.
    return rows_[At(index.row())][At(index.column())];
}

bool TElementRows::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::EditRole || index.column() != 0)
        return false;
    // The text is stored as typed, with no check that it is a number.
    rows_[At(index.row())][0] = value.toString();
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags TElementRows::flags(const QModelIndex& index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return Qt::NoItemFlags;
    const Qt::ItemFlags item = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return index.column() == 0 ? item | Qt::ItemIsEditable : item;
}

QVariant TElementRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return captions_[At(section)];
    // Row headers and other roles get Qt's defaults, such as row numbers counted from 1.
    return QAbstractTableModel::headerData(section, orientation, role);
}

void TListViewItems::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.column() == 0 || !(option.state & QStyle::State_Selected)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The view has already laid the selected row's background under every cell.
    painter->fillRect(option.rect, option.palette.brush(QPalette::Base));
    // The option is const, so the selected and focus marks are cleared on a copy before the base
    // class draws the cell.
    QStyleOptionViewItem cell = option;
    cell.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    QStyledItemDelegate::paint(painter, cell, index);
}

QWidget* TListViewItems::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // The cast gives null for an editor of another kind, which is then returned unchanged.
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        KeepToOneLine(line);
    return editor;
}
