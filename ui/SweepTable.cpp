#include "ui/SweepTable.h"

TSweepRows::TSweepRows(QObject* parent) : QAbstractTableModel(parent) {}

void TSweepRows::SetPoints(const std::vector<TSweepPoint>& points)
{
    beginResetModel();
    rows_.clear();
    rows_.reserve(points.size());
    for (const TSweepPoint& point : points) {
        const auto cells = SweepRow(point);
        std::array<QString, SweepColumnCount> row;
        for (std::size_t column = 0; column < cells.size(); ++column)
            row[column] = QString::fromStdString(cells[column]);
        rows_.push_back(std::move(row));
    }
    endResetModel();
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
        return rows_[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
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
