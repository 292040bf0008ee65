#include "platform/ErrorHandler.h"

#include "platform/Application.h"

#include <QApplication>
#include <QMessageBox>

QString ErrorBoxText(const QString& message)
{
    // Messages that end in ".", "!", a blank or any other character up to "." are left as they
    // are; words and digits get their full stop.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void HandleException(const std::exception& error)
{
    // This is the last stop of every handler's error: nothing may escape from here into Qt's
    // event dispatch, not even a failure to show the box.
    try {
        QMessageBox box(QMessageBox::Critical, ApplicationTitle(), ErrorBoxText(QString::fromUtf8(error.what())),
                        QMessageBox::Ok, QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        box.exec();
    } catch (...) {
    }
}
