#include "ui/uMirdex_Pic.h"

#include "platform/JpegImage.h"

#include <QLabel>
#include <QPixmap>

TfPic::TfPic(QWidget* parent) : TModalForm(parent, QSize(524, 606), TBorder::ToolWindow)
{
    setWindowTitle(QString::fromUtf8("Вид антенны"));

    img1 = new QLabel(this);
    img1->setObjectName("img1");
    img1->setGeometry(0, 0, 524, 606);
    img1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TfPic::FormShow()
{
    // Decoded at the first showing, not at start-up, and then kept: the drawing never changes,
    // whatever the design.
    if (img1->pixmap().isNull())
        img1->setPixmap(QPixmap::fromImage(LoadJpegResource(QStringLiteral(":/drawings/antenna_full.jpg"))));
}

