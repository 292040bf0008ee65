#include "ui/Controls.h"

#include <QPushButton>

QPushButton* AddButton(QWidget* parent, const char* name, const QRect& geometry, const char* caption,
                       const char* hint)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setToolTip(QString::fromUtf8(hint));
    button->setAutoDefault(true);
    return button;
}
