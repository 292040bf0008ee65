#pragma once
// The drawing window: a fixed drawing of the twin-boom antenna in its three views, opened modally
// by «Просмотр» of the results window. Closed by Esc or the close box of its tool-window caption.

#include "ui/ModalForm.h"

class QLabel;

class TfPic : public TModalForm {
    Q_OBJECT

public:
    explicit TfPic(QWidget* parent = nullptr);

    QLabel* img1;

    void FormShow() override;
};
