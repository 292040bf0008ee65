#include "platform/Application.h"

#include "platform/Icons.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>

#include <algorithm>
#include <utility>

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

// The windows are laid out for Tahoma at 11 pixels. Windows has it, and nothing is registered
// there; elsewhere Wine's metric-compatible face stands in when it is installed, and fontconfig's
// substitute otherwise. Only the regular face: Wine's bold one is barely heavier at 11 pixels,
// while the bold that Qt makes from the regular face reads as bold and keeps Tahoma's narrow widths.
void RegisterTahoma()
{
#ifndef Q_OS_WIN
    QFile file(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
    if (file.open(QIODevice::ReadOnly))
        QFontDatabase::addApplicationFontFromData(WithWindowsLineMetrics(file.readAll()));
#endif
}

// Big-endian fields of a font file; 0 outside it, so that a damaged file changes nothing.
quint32 Field(const QByteArray& font, qsizetype at, int bytes)
{
    if (at < 0 || at > font.size() - bytes)
        return 0;
    quint32 value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | static_cast<quint8>(font[at + i]);
    return value;
}

// Where the table with this tag starts and how long it is; {0, 0} when there is none.
std::pair<qsizetype, qsizetype> Table(const QByteArray& font, const char* tag)
{
    const qsizetype tables = Field(font, 4, 2);
    for (qsizetype record = 12; record < 12 + 16 * tables && record <= font.size() - 16; record += 16) {
        if (font.mid(record, 4) == QByteArray(tag, 4)) {
            const qsizetype offset = Field(font, record + 8, 4);
            const qsizetype length = Field(font, record + 12, 4);
            if (offset <= font.size() && length <= font.size() - offset)
                return {offset, length};
            return {0, 0};
        }
    }
    return {0, 0};
}

}  // namespace

QByteArray WithWindowsLineMetrics(QByteArray font)
{
    const auto [head, headLength] = Table(font, "head");
    const auto [os2, os2Length] = Table(font, "OS/2");
    const auto [eblc, eblcLength] = Table(font, "EBLC");
    // unitsPerEm at 18 of head; usWinAscent and usWinDescent at 74 and 76 of OS/2.
    if (headLength < 20 || os2Length < 78 || eblcLength < 8)
        return font;
    const qint64 unitsPerEm = Field(font, head + 18, 2);
    const qint64 winAscent = Field(font, os2 + 74, 2);
    const qint64 winDescent = Field(font, os2 + 76, 2);
    if (unitsPerEm == 0)
        return font;
    // The bitmap strikes, 48 bytes each from offset 8: the horizontal line metrics' ascender and
    // descender (signed bytes) at 16 and 17, the strike's vertical size in pixels at 45.
    constexpr qsizetype StrikeSize = 48;
    const qsizetype strikes = Field(font, eblc + 4, 4);
    for (qsizetype i = 0; i < strikes && 8 + (i + 1) * StrikeSize <= eblcLength; ++i) {
        const qsizetype strike = eblc + 8 + i * StrikeSize;
        const qint64 ppem = Field(font, strike + 45, 1);
        const auto pixels = [&](qint64 units) { return (units * ppem * 2 + unitsPerEm) / (2 * unitsPerEm); };
        font[strike + 16] = static_cast<char>(std::min<qint64>(pixels(winAscent), 127));
        font[strike + 17] = static_cast<char>(-std::min<qint64>(pixels(winDescent), 127));
    }
    return font;
}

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
