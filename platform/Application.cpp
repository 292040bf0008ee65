#include "platform/Application.h"

#include "platform/Icons.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Kept here rather than in QGuiApplication::applicationDisplayName, which Qt on Linux appends to
// every window's caption.
QString& StoredTitle()
{
    static QString title;
    return title;
}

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

// The windows are laid out for Tahoma at 11 pixels. Windows has it; elsewhere Wine's
// metric-compatible face stands in when it is installed, and fontconfig's substitute otherwise.
// Only the regular face: Wine's bold one is barely heavier at 11 pixels, while the bold that Qt
// makes from the regular face reads as bold and keeps Tahoma's narrow widths.
void RegisterTahoma()
{
    const QString path = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
    if (QFile::exists(path))
        QFontDatabase::addApplicationFont(path);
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
}

QFont DialogFont(bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    font.setBold(bold);
    return font;
}
