#include "platform/MessageBoxes.h"

#include "platform/Utf8.h"
#include "resources/Strings.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace {

// The program's messages break their lines with CR LF; a Qt label breaks on LF alone and would
// show the CR as a stray glyph on some platforms.
QString ForDisplay(const QString& text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

}  // namespace

void ShowWarning(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Warning,
                    FromUtf8(WarningCaption),
                    ForDisplay(text), QMessageBox::Ok, parent);
    // Messages quote what the user typed; a "<" in it must not turn the text into markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool AskYesNo(QWidget* parent, const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Question, caption, ForDisplay(text), QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    box.exec();
    // Esc or the close box answer with No's role, which is not Yes either.
    return box.clickedButton() == box.button(QMessageBox::Yes);
}
