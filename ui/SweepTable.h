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

    // The rows of `points`, in their order, written once here.
    void SetPoints(const std::vector<TSweepPoint>& points);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<std::array<QString, SweepColumnCount>> rows_;
};
