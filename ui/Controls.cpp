#include "ui/Controls.h"

#include <QEvent>
#include <QPushButton>
#include <QShortcutEvent>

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

}  // namespace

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
