#include "platform/Application.h"

#include "platform/Icons.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>

namespace {

// Kept here rather than in QGuiApplication::applicationDisplayName, which Qt on Linux appends to
// every window's caption.
QString& StoredTitle()
{
    static QString title;
    return title;
}

// On the desktop the layouts were drawn for, Alt with a key is the keyboard's way to the controls'
// accelerators and never types: an Alt+letter that no accelerator takes does nothing at all. Qt on
// Linux would type the letter into the edit box that has the focus, and a mistyped accelerator
// would change a number without a word. Ctrl+Alt, the desktop's AltGr, types as usual.
class TAltTypesNothing final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An accelerator has been matched before the key is delivered at all.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        const Qt::KeyboardModifiers held = key->modifiers();
        if (!(held & Qt::AltModifier) || (held & (Qt::ControlModifier | Qt::MetaModifier)))
            return false;
        // Whatever a box would type: not Enter, Tab, Backspace or Esc, which are control characters.
        if (key->text().isEmpty() || key->text().front().category() == QChar::Other_Control)
            return false;
        return static_cast<const QWidget*>(watched)->testAttribute(Qt::WA_InputMethodEnabled);
    }
};

void LoadQtTranslation(QApplication& app)
{
    auto* translator = new QTranslator(&app);
    // A deployed program carries the file next to itself; a system Qt keeps it in its own folder.
    const QStringList folders{QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                              QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"))};
    for (const QString& folder : folders) {
        if (translator->load(QStringLiteral("qtbase_ru"), folder)) {
            QCoreApplication::installTranslator(translator);
            return;
        }
    }
    delete translator;
}

}  // namespace

void SetApplicationTitle(const QString& title)
{
    StoredTitle() = title;
}

QString ApplicationTitle()
{
    // Until the main window gives it a title, the program is known by its file's name.
    return StoredTitle().isEmpty() ? QCoreApplication::applicationName() : StoredTitle();
}

void InstallPlatformServices(QApplication& app)
{
    LoadQtTranslation(app);
    // Registered without asking the font database first: listing the families would make
    // fontconfig read every font of the system at start-up.
    RegisterTahoma();
    // The message boxes and the hints take the windows' face too, and Qt's own default face is
    // never looked up and opened.
    QApplication::setFont(DialogFont(false));
    QApplication::setWindowIcon(MainIcon());
    app.installEventFilter(new TAltTypesNothing(&app));
}

QFont DialogFont(bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    font.setBold(bold);
    return font;
}
