/*
 * Holds a sweep as ready-made rows of text and keeps the attached views in step as it grows.
 * SetPoints formats the new points, compares them with the rows shown, and then either inserts
 * what is new or resets the model. Changes to rows_ stand between the begin and end calls that
 * Qt's models require, and data only looks up the finished text.
 */
#include "ui/SweepTable.h"

#include <cstddef>
#include <iterator>

TSweepRows::TSweepRows(QObject* parent) : QAbstractTableModel(parent) {}

TSweepRows::TRow TSweepRows::RowOf(const TSweepPoint& point)
{
    const auto cells = SweepRow(point);
    TRow row{point.Frequency, {}};
    for (std::size_t column = 0; column < cells.size(); ++column)
        row.Cells[column] = QString::fromStdString(cells[column]);
    return row;
}

void TSweepRows::SetPoints(const std::vector<TSweepPoint>& points)
{
    std::vector<TRow> rows;
    rows.reserve(points.size());
    for (const TSweepPoint& point : points)
        rows.push_back(RowOf(point));

    // A growth holds every row shown, in its order, among the new ones.
    std::size_t kept = 0;
    // One pass finds whether the old rows are a subsequence of the new: with A, C shown and A, B,
    // C given, A and C match, B is skipped, and kept reaches 2.
    for (std::size_t i = 0; i < rows.size() && kept < rows_.size(); ++i)
        if (rows[i] == rows_[kept])
            ++kept;
    if (kept < rows_.size()) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
        return;
    }

    // The rows before `at` are those of the new list already; a run of new ones goes in at once.
    for (std::size_t at = 0; at < rows.size();) {
        if (at < rows_.size() && rows[at] == rows_[at]) {
            ++at;
            continue;
        }
        std::size_t end = at + 1;
        // The run ends at the next row already shown; past the last shown row it takes the rest.
        while (end < rows.size() && !(at < rows_.size() && rows[end] == rows_[at]))
            ++end;
        const auto from = rows.begin() + static_cast<std::ptrdiff_t>(at);
        const auto to = rows.begin() + static_cast<std::ptrdiff_t>(end);
        // Qt expects the last row inclusive, hence the -1.
        beginInsertRows({}, static_cast<int>(at), static_cast<int>(end) - 1);
        // Moving out of rows is possible because at jumps to end, so the emptied entries are not
        // compared again.
        rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(from),
                     std::make_move_iterator(to));
        endInsertRows();
        at = end;
    }
}

int TSweepRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TSweepRows::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : SweepColumnCount;
}

QVariant TSweepRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= SweepColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return rows_[static_cast<std::size_t>(index.row())].Cells[static_cast<std::size_t>(index.column())];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TSweepRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= SweepColumnCount)
        return {};
    return QString::fromStdString(SweepCaptions()[static_cast<std::size_t>(section)]);
}
