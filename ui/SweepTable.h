#pragma once
// The sweep as a table: one row a frequency, the six columns of SweepRow, read-only.

#include "sim/Sweep.h"
#include "sim/SweepText.h"

#include <QAbstractTableModel>
#include <QString>

#include <array>
#include <vector>

class TSweepRows final : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TSweepRows(QObject* parent = nullptr);

    // The rows of `points`, in their order, written once here. Within a sweep the points only
    // grow: where every row shown is still there, in its order, the new ones are inserted between
    // them, so that a view keeps its current row, its selection and its scroll position; any other
    // list (a new run) replaces them all.
    void SetPoints(const std::vector<TSweepPoint>& points);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct TRow {
        double Frequency;
        std::array<QString, SweepColumnCount> Cells;
        bool operator==(const TRow&) const = default;
    };
    static TRow RowOf(const TSweepPoint& point);

    std::vector<TRow> rows_;
};
