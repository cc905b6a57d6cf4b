#pragma once

#include "toolkit/modal_layer.h"

class QVariantAnimation;

// A modal layer whose card is a full-height sheet docked at the leading edge, sliding in when it
// is shown: the drawer of the main screens. A tap on the barrier, Escape or the back action
// close it.
class SideSheet : public ModalLayer {
    Q_OBJECT
public:
    explicit SideSheet(QWidget *sheet, int preferredWidth = 304, QWidget *parent = nullptr);

    QRect cardRect() const override;
    static int slideMs() { return 200; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    int m_preferredWidth;
    qreal m_shown = 1.0;
    QVariantAnimation *m_slide;
};
