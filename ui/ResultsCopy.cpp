#include "ui/ResultsCopy.h"

#include "platform/ErrorHandler.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QShortcut>
#include <QStringList>

#include <vector>

QString ResultsShownAsText(std::span<const QLabel* const> summary, const QAbstractItemModel& table)
{
    QStringList lines;
    for (const QLabel* label : summary)
        lines << label->text();
    if (!summary.empty())
        lines << QString();

    const int columns = table.columnCount();
    QStringList cells;
    for (int column = 0; column < columns; ++column)
        cells << table.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    lines << cells.join(u'\t');
    for (int row = 0; row < table.rowCount(); ++row) {
        cells.clear();
        for (int column = 0; column < columns; ++column)
            cells << table.data(table.index(row, column), Qt::DisplayRole).toString();
        lines << cells.join(u'\t');
    }
    return lines.join(u'\n');
}

void InstallResultsCopy(QWidget* window, std::span<QLabel* const> summary, const QAbstractItemView* table)
{
    // A window shortcut comes before the key press on which the table would copy its current
    // cell; a line editor in the table claims the copy keys for itself before any shortcut counts.
    auto* copy = new QShortcut(QKeySequence::Copy, window);
    copy->setContext(Qt::WindowShortcut);
    // The labels and the table are the window's own controls and live as long as the shortcut.
    const std::vector<const QLabel*> labels(summary.begin(), summary.end());
    QObject::connect(copy, &QShortcut::activated, window, [labels, table] {
        Guarded([&] {
            if (const QAbstractItemModel* model = table->model())
                QGuiApplication::clipboard()->setText(ResultsShownAsText(labels, *model));
        });
    });
}
