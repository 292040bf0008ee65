#include "ui/Controls.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcutEvent>
#include <QValidator>

#include <algorithm>
#include <vector>

namespace {

// Sits in front of one button and lives as long as it. A button receives shortcut events only for
// its own accelerator; an ambiguous one (two buttons share the letter) goes on to Qt, which moves
// the focus between them instead of pressing either.
class TInstantClick final : public QObject {
public:
    explicit TInstantClick(QAbstractButton* button) : QObject(button), button_(button)
    {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != button_ || event->type() != QEvent::Shortcut
            || static_cast<QShortcutEvent*>(event)->isAmbiguous())
            return false;
        button_->click();
        return true;
    }

private:
    QAbstractButton* button_;
};

// Lives as long as the default button and gives the look to one of the buttons its window has by
// then each time the focus enters a control of that window. The buttons are no automatic default
// buttons for Qt, which would take the look away whenever the focus leaves the window: so the look
// stays as it was while another window is in front, and nothing is touched while the focus leaves
// controls that are being destroyed.
class TDefaultButtonKeeper final : public QObject {
public:
    explicit TDefaultButtonKeeper(QPushButton* button) : QObject(button), button_(button)
    {
        QWidget* window = button->window();
        for (QPushButton* each : window->findChildren<QPushButton*>()) {
            if (each->window() == window) {
                each->setAutoDefault(false);
                buttons_.emplace_back(each);
            }
        }
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now && now->window() == button_->window())
                GiveLookFor(now);
        });
        GiveLookFor(window->focusWidget());
    }

private:
    // A focused button has the look, and Enter presses it; otherwise the default button has it.
    void GiveLookFor(QWidget* focus)
    {
        const auto focused = std::find(buttons_.begin(), buttons_.end(), focus);
        for (const QPointer<QPushButton>& each : buttons_) {
            if (each)
                each->setDefault(focused != buttons_.end() ? each == *focused : each == button_);
        }
    }

    QPushButton* button_;
    std::vector<QPointer<QPushButton>> buttons_;
};

qsizetype FirstLineBreak(const QString& text)
{
    const auto found = std::find_if(text.begin(), text.end(), [](QChar c) { return c == u'\r' || c == u'\n'; });
    return found == text.end() ? -1 : found - text.begin();
}

// Accepts every text and only cuts line breaks out. A box never holds one, so the first stands in
// the part just typed, pasted or dropped, which ends at the cursor: of that part only what comes
// before its line break stays.
class TOneLineValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int& cursor) const override
    {
        const qsizetype lineBreak = FirstLineBreak(text);
        if (lineBreak < 0)
            return Acceptable;
        QString kept = text.left(lineBreak) + text.mid(std::max<qsizetype>(cursor, lineBreak));
        // A text set whole, with the cursor at its end, keeps its first line; nothing else can
        // leave another line break behind, but none may stay in any case.
        if (const qsizetype another = FirstLineBreak(kept); another >= 0)
            kept.truncate(another);
        text = kept;
        cursor = static_cast<int>(lineBreak);
        return Acceptable;
    }
};

}  // namespace

void KeepDefaultButton(QPushButton* button)
{
    new TDefaultButtonKeeper(button);
}

void KeepToOneLine(QLineEdit* edit)
{
    edit->setValidator(new TOneLineValidator(edit));
}

void ClickAtOnce(QAbstractButton* button)
{
    new TInstantClick(button);
}

QPushButton* AddButton(QWidget* parent, const char* name, const QRect& geometry, const char* caption,
                       const char* hint)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setToolTip(QString::fromUtf8(hint));
    button->setAutoDefault(true);
    ClickAtOnce(button);
    return button;
}
