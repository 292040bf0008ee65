#pragma once
// The program's modal message boxes. Each returns only after the user has closed it.

#include <QString>

class QWidget;

// The warning box: OK, the warning icon, caption "Ошибка расчета".
void ShowWarning(QWidget* parent, const QString& text);

// A Yes/No question with the question icon and Yes as the default button; true only for Yes.
bool AskYesNo(QWidget* parent, const QString& caption, const QString& text);
