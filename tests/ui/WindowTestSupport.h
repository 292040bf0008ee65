#pragma once
// What the tests of the modal windows share: the key combinations that Esc must close a window
// with, a stand-in for the main window that the windows centre over, and small readers.

#include "platform/JpegImage.h"
#include "ui/ModalForm.h"

#include <QApplication>
#include <QColor>
#include <QFontInfo>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

struct TModifiers {
    const char* name;
    Qt::KeyboardModifiers modifiers;
};

// Esc closes a window whatever modifier keys are held.
inline constexpr TModifiers EscapeModifiers[] = {
    {"none", Qt::NoModifier},
    {"Shift", Qt::ShiftModifier},
    {"Ctrl", Qt::ControlModifier},
    {"Alt", Qt::AltModifier},
    {"Ctrl+Shift", Qt::ControlModifier | Qt::ShiftModifier},
    {"Alt+Shift", Qt::AltModifier | Qt::ShiftModifier},
    {"Ctrl+Alt+Shift", Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier},
    {"Meta", Qt::MetaModifier},
    {"keypad", Qt::KeypadModifier},
};

// A main window standing on screen, made the window that the modal windows centre over.
class TMainWindowStandIn {
public:
    explicit TMainWindowStandIn(const QRect& geometry = QRect(300, 400, 649, 313))
    {
        window_.setGeometry(geometry);
        window_.show();
        TModalForm::SetMainWindow(&window_);
    }
    ~TMainWindowStandIn() { TModalForm::SetMainWindow(nullptr); }

    QWidget& Window() { return window_; }

private:
    QWidget window_;
};

// Whether a window other than `main` stands visible.
// Whether the widget's text is drawn in the face the layouts were made for. Qt's offscreen
// platform in the Windows build under wine finds no Tahoma and measures texts in a wider
// stand-in, so checks of a text's measured width hold only where this is true.
inline bool DrawnInTahoma(const QWidget& widget)
{
    return QFontInfo(widget.font()).family() == QStringLiteral("Tahoma");
}

inline bool AnyWindowVisibleBut(const QWidget& main)
{
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window != &main && window->isVisible())
            return true;
    return false;
}

// Whether the widget, as it paints itself, puts this exact colour anywhere in the area (all of it
// by default): what the user sees, whatever the palette says.
inline bool PaintsIn(QWidget& widget, const QColor& colour, const QRect& area = QRect(QPoint(0, 0), QSize(-1, -1)))
{
    const QImage image = widget.grab(area).toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour.rgb())
                return true;
        }
    }
    return false;
}

// Centres agree to the pixel that an odd difference of the sizes leaves over.
inline void ExpectCentredOver(const QWidget& window, const QWidget& over)
{
    const QPoint a = window.frameGeometry().center();
    const QPoint b = over.frameGeometry().center();
    EXPECT_LE(std::abs(a.x() - b.x()), 1) << "window centre " << a.x() << " main " << b.x();
    EXPECT_LE(std::abs(a.y() - b.y()), 1) << "window centre " << a.y() << " main " << b.y();
}

// A picture as a label shows it. The drawing a window should show goes the same way, through a
// pixmap: what a pixmap does with the pixels is Qt's affair, not the window's.
inline QImage AsShown(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

inline QImage DrawingAsShown(const char* resource)
{
    return AsShown(QPixmap::fromImage(LoadJpegResource(QString::fromLatin1(resource))));
}
