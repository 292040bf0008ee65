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

// Watches for modal windows while it lives and answers each new one with the next response
// (windows beyond the list get Esc), recording what each showed. A window that a response left
// open is closed, so that no test hangs on it; `ignored` is a window that is left alone.
class ModalAnswerer {
public:
    explicit ModalAnswerer(std::vector<ModalResponse> responses, QWidget* ignored = nullptr)
        : responses_(std::move(responses)), ignored_(ignored)
    {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
        poll_.start();
    }

    const std::vector<SeenModal>& Seen() const { return seen_; }

private:
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == ignored_ || !modal->isVisible())
            return;
        if (modal == answered_) {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
            return;
        }
        answered_ = modal;
        seen_.push_back(DescribeModal(*modal));
        const std::size_t index = seen_.size() - 1;
        const ModalResponse respond = index < responses_.size() ? responses_[index] : PressEscape();
        respond(*modal);
    }

    std::vector<ModalResponse> responses_;
    QPointer<QWidget> ignored_;
    QPointer<QWidget> answered_;
    QTimer poll_;
    std::vector<SeenModal> seen_;
};

// Runs the action and answers every modal window that appears while it runs.
inline std::vector<SeenModal> AnswerModals(const std::function<void()>& action,
                                           std::vector<ModalResponse> responses = {})
{
    const ModalAnswerer answerer(std::move(responses));
    action();
    return answerer.Seen();
}
