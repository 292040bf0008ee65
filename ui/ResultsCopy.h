#pragma once
// Copying the results window: Ctrl+C, and the desktop's other copy keys (Ctrl+Insert), anywhere in
// the window put the whole result on the clipboard as plain text, as the window shows it: the
// summary lines, an empty line, the column captions and every row of the table, the rows out of
// view and an edited number included. Focus, current item and scroll position stay as they are.
// An editor open in the table keeps the keys for its own text. The simulation window copies its
// table so, with no summary.

#include <QString>

#include <span>

class QAbstractItemModel;
class QAbstractItemView;
class QLabel;
class QWidget;

// The window's shortcut for the copy keys; it lives as long as the window and reads the labels
// and the table's model at each copy.
void InstallResultsCopy(QWidget* window, std::span<QLabel* const> summary, const QAbstractItemView* table);

// The text the keys copy: the labels' texts and an empty line (neither without labels), the
// model's column captions, then one line per row of its display texts; the captions and the
// cells of a row separated by a tab, an empty cell keeping its tab. Lines are joined by "\n", with
// none after the last; the texts are taken as they are.
QString ResultsShownAsText(std::span<const QLabel* const> summary, const QAbstractItemModel& table);
