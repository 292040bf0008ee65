/*
 * Builds the About window and makes one of its labels work as a mail link. The constructor creates
 * and places the controls, then FormCreate fills in the texts and the icon. A QLabel has no
 * clicked signal, so eventFilter watches the mail label: entering and leaving change its colour,
 * and a left-button release over it calls mailClick.
 */
#include "ui/uMirdex_About.h"

#include "platform/Application.h"
#include "platform/ErrorHandler.h"
#include "platform/Icons.h"
#include "platform/Shell.h"
#include "platform/Utf8.h"
#include "resources/ProgramIdentity.h"
#include "resources/Strings.h"
#include "ui/Bevel.h"
#include "ui/Controls.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <utility>

namespace {

// Sets no size; the label gets one from SetAutoSizedText once its text is known.
QLabel* AddLabel(QWidget* parent, const char* name, int left, int top)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->move(left, top);
    return label;
}

void SetAutoSizedText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->adjustSize();
}

}  // namespace

TfAbout::TfAbout(QWidget* parent) : TModalForm(parent, QSize(305, 182), TBorder::Fixed)
{
    // The desktop's dialog face at 8 points (96 dpi), like the main window.
    const QFont font = DialogFont();
    setFont(font);

    iAbout = new QLabel(this);
    iAbout->setObjectName("iAbout");
    iAbout->setGeometry(8, 8, 48, 48);

    bClose = new QPushButton(QString::fromUtf8("&Закрыть"), this);
    bClose->setObjectName("bClose");
    bClose->setGeometry(112, 152, 75, 25);
    bClose->setDefault(true);
    ClickAtOnce(bClose);

    lbl1 = AddLabel(this, "lbl1", 72, 8);
    lbl1->setFont(DialogFont(true));
    lbl2 = AddLabel(this, "lbl2", 72, 48);
    lbl3 = AddLabel(this, "lbl3", 72, 104);

    mail = AddLabel(this, "mail", 72, 120);
    QFont underlined = font;
    underlined.setUnderline(true);
    mail->setFont(underlined);
    mail->setToolTip(QString::fromUtf8("Письмо автору"));
    mailMouseLeave();
    mail->installEventFilter(this);

    bvl1 = new TBevel(this, QRect(8, 144, 289, 3));
    bvl1->setObjectName("bvl1");
    lbl4 = AddLabel(this, "lbl4", 72, 24);

    connect(bClose, &QPushButton::clicked, this, &TfAbout::bCloseClick);

    // Must follow the creation of the labels and the icon, since FormCreate writes to them through
    // their pointers.
    FormCreate();
    bClose->setFocus();
}

void TfAbout::FormCreate()
{
    const QString title = FromUtf8(ProgramTitle);
    SetAutoSizedText(lbl1, title);
    SetAutoSizedText(lbl2, FromUtf8(CitationLines));
    SetAutoSizedText(lbl3, FromUtf8(CopyrightNotice));
    SetAutoSizedText(mail, FromUtf8(MailAddress));
    setWindowTitle(title);
    iAbout->setPixmap(LoadMainIcon48());
    SetAutoSizedText(lbl4, QString::fromUtf8("вер. ") + FromUtf8(ProgramVersion));
}

void TfAbout::bCloseClick()
{
    close();
}

void TfAbout::mailMouseEnter()
{
    SetTextColour(Qt::red);
}

void TfAbout::mailMouseLeave()
{
    // SetTextColour replaces only the foreground role's colour, so Highlight can still be read
    // from the label's own palette after a hover.
    SetTextColour(mail->palette().color(QPalette::Highlight));
}

void TfAbout::SetTextColour(const QColor& colour)
{
    // The label writes in the text colour of the window's background role, the button face's,
    // not in the plain window-text colour.
    QPalette palette = mail->palette();
    palette.setColor(mail->foregroundRole(), colour);
    mail->setPalette(palette);
}

void TfAbout::mailClick()
{
    // Called from within an event filter, and Qt does not support exceptions passing through its
    // event delivery, so a failure is reported here.
    try {
        // The address is the one the label shows, whatever it says.
        OpenMailTo(mail->text());
    } catch (const std::exception& error) {
        HandleException(error);
    }
}

bool TfAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mail) {
        switch (event->type()) {
        case QEvent::Enter:
            mailMouseEnter();
            break;
        case QEvent::Leave:
            mailMouseLeave();
            break;
        case QEvent::Hide:
            // Closed under the pointer, the label is left all the same: Qt says nothing of it then.
            mailMouseLeave();
            // Hidden between the second press and its release, the label may not get that release;
            // a flag left set would swallow the next real click.
            releaseEndsDoubleClick_ = false;
            break;
        case QEvent::MouseButtonDblClick:
            // The second click of a double-click is no click of its own.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                releaseEndsDoubleClick_ = true;
            break;
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton)
                break;
            // Qt sends press, release, double-click, release: the first release opens the mail,
            // and this one is dropped. The exchange clears the flag, so the click after it counts
            // again.
            if (std::exchange(releaseEndsDoubleClick_, false))
                break;
            // The label holds the mouse while the button is down, so a release arrives even after
            // the pointer was dragged off; that one does nothing.
            if (mail->rect().contains(mouse->position().toPoint()))
                mailClick();
            break;
        }
        default:
            break;
        }
    }
    // The label's events are only observed, so they still go on to the base class.
    return TModalForm::eventFilter(watched, event);
}
