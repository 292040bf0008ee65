#include "ui/Controls.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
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

QString FirstLine(const QString& text)
{
    const qsizetype lineBreak = FirstLineBreak(text);
    return lineBreak < 0 ? text : text.left(lineBreak);
}

// Sits in front of one edit box and lets a text with line breaks in by its first line only,
// through the box's own insertion, so that undo takes it back like any other edit: a paste from
// the keyboard, the middle button's paste of the selection, the context menu's paste and a drop.
// A text without line breaks is left to the box.
class TOneLineInput final : public QObject {
public:
    explicit TOneLineInput(QLineEdit* edit) : QObject(edit), edit_(edit) { edit->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != edit_ || edit_->isReadOnly() || forwarding_)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            return static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) && PasteFirstLine(QClipboard::Clipboard);
        case QEvent::MouseButtonRelease:
            return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton
                   && QGuiApplication::clipboard()->supportsSelection() && PasteFirstLine(QClipboard::Selection);
        case QEvent::ContextMenu:
            return ShowMenu(*static_cast<QContextMenuEvent*>(event));
        case QEvent::Drop:
            return DropFirstLine(*static_cast<QDropEvent*>(event));
        default:
            return false;
        }
    }

private:
    bool PasteFirstLine(QClipboard::Mode mode)
    {
        const QString text = QGuiApplication::clipboard()->text(mode);
        if (FirstLineBreak(text) < 0)
            return false;
        if (mode == QClipboard::Selection)
            edit_->deselect();
        edit_->insert(FirstLine(text));
        return true;
    }

    // The box's own menu, whose paste then goes through PasteFirstLine.
    bool ShowMenu(const QContextMenuEvent& event)
    {
        QMenu* menu = edit_->createStandardContextMenu();
        if (!menu)
            return false;
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // The menu's paste is the action connected to the box's paste, which Qt connects by name;
        // how Qt wires its menu is its own business, so a test (LineEditMenu) pins it.
        for (QAction* action : menu->actions()) {
            if (disconnect(action, SIGNAL(triggered()), edit_, SLOT(paste()))
                || disconnect(action, &QAction::triggered, edit_, &QLineEdit::paste)) {
                connect(action, &QAction::triggered, edit_, [this] {
                    if (!PasteFirstLine(QClipboard::Clipboard))
                        edit_->paste();
                });
            }
        }
        menu->popup(event.globalPos());
        return true;
    }

    // The drop goes on to the box with a text of one line in place of the dropped one.
    bool DropFirstLine(QDropEvent& event)
    {
        const QMimeData* dropped = event.mimeData();
        if (!dropped || !dropped->hasText() || FirstLineBreak(dropped->text()) < 0)
            return false;
        QMimeData firstLine;
        firstLine.setText(FirstLine(dropped->text()));
        QDropEvent drop(event.position(), event.possibleActions(), &firstLine, event.buttons(), event.modifiers());
        drop.setDropAction(event.dropAction());
        forwarding_ = true;
        QCoreApplication::sendEvent(edit_, &drop);
        forwarding_ = false;
        event.setDropAction(drop.dropAction());
        event.setAccepted(drop.isAccepted());
        return true;
    }

    QLineEdit* edit_;
    bool forwarding_ = false;
};

// A text that reaches the box by none of those events, from an input method say, is cut after it
// went in: the box then holds what stood before it, its part before its first line break, and
// what stood after it, which starts at the cursor. Qt starts the box's undo afresh then.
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
    new TOneLineInput(edit);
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
