#pragma once
// Answers the modal windows that a test action opens, one after the other, the way a user would,
// and records what each one showed while it stood on screen. Example:
//
//     const auto seen = AnswerModals([] { ShowWarning(nullptr, "text"); });
//     ASSERT_EQ(seen.size(), 1u);
//     EXPECT_EQ(seen[0].caption, "Ошибка расчета");
//
// The i-th window gets the i-th response; windows beyond the list get Esc.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

struct SeenModal {
    QString className;  // "QMessageBox", "QPrintDialog", "TfPic", ...
    QString caption;
    // For a message box:
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;    // the button texts as shown, "&" included, in the order added
    QString defaultButton;  // the text of the default button
};

using ModalResponse = std::function<void(QWidget&)>;

// Enter: a message box presses its default button, a dialog its default push button.
inline ModalResponse PressEnter()
{
    return [](QWidget& window) { QTest::keyClick(&window, Qt::Key_Return); };
}

// Esc: a message box presses its escape button, a dialog is cancelled.
inline ModalResponse PressEscape()
{
    return [](QWidget& window) { QTest::keyClick(&window, Qt::Key_Escape); };
}

// A click on one of a message box's standard buttons.
inline ModalResponse ClickButton(QMessageBox::StandardButton which)
{
    return [which](QWidget& window) {
        if (auto* box = qobject_cast<QMessageBox*>(&window); box && box->button(which))
            box->button(which)->click();
    };
}

// The dialog's confirming button, whatever it is called.
inline ModalResponse AcceptDialog()
{
    return [](QWidget& window) {
        if (auto* dialog = qobject_cast<QDialog*>(&window))
            dialog->accept();
    };
}

// Looks at the window first, then answers it.
inline ModalResponse InspectThen(std::function<void(QWidget&)> inspect, ModalResponse answer)
{
    return [inspect = std::move(inspect), answer = std::move(answer)](QWidget& window) {
        inspect(window);
        answer(window);
    };
}

inline SeenModal DescribeModal(QWidget& window)
{
    SeenModal seen;
    seen.className = QString::fromLatin1(window.metaObject()->className());
    seen.caption = window.windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(&window)) {
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton* button : box->buttons())
            seen.buttons << button->text();
        if (box->defaultButton())
            seen.defaultButton = box->defaultButton()->text();
    }
    return seen;
}

// Runs the action and answers every modal window that appears while it runs.
inline std::vector<SeenModal> AnswerModals(const std::function<void()>& action,
                                           std::vector<ModalResponse> responses = {})
{
    std::vector<SeenModal> seen;
    QPointer<QWidget> answered;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (modal == answered) {
            // The response did not close it; do not let the test hang on it.
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
            return;
        }
        answered = modal;
        seen.push_back(DescribeModal(*modal));
        const std::size_t index = seen.size() - 1;
        const ModalResponse respond = index < responses.size() ? responses[index] : PressEscape();
        respond(*modal);
    });
    poll.start();
    action();
    return seen;
}
