#include "ui/ResultsCopy.h"

#include "platform/ErrorHandler.h"
#include "text/ResultsText.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QShortcut>

#include <exception>
#include <string>
#include <vector>

namespace {

std::string Utf8(const QVariant& shown)
{
    return shown.toString().toStdString();
}

}  // namespace

QString ResultsShownAsText(std::span<const QLabel* const> summary, const QAbstractItemModel& table)
{
    std::vector<std::string> lines;
    lines.reserve(summary.size());
    for (const QLabel* label : summary)
        lines.push_back(label->text().toStdString());

    const int columns = table.columnCount();
    std::vector<std::string> captions;
    for (int column = 0; column < columns; ++column)
        captions.push_back(Utf8(table.headerData(column, Qt::Horizontal, Qt::DisplayRole)));

    std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(table.rowCount()));
    for (int row = 0; row < table.rowCount(); ++row) {
        std::vector<std::string>& cells = rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < columns; ++column)
            cells.push_back(Utf8(table.data(table.index(row, column), Qt::DisplayRole)));
    }
    return QString::fromStdString(ResultsAsText(lines, captions, rows));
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
        try {
            if (const QAbstractItemModel* model = table->model())
                QGuiApplication::clipboard()->setText(ResultsShownAsText(labels, *model));
        } catch (const std::exception& error) {
            HandleException(error);
        }
    });
}
