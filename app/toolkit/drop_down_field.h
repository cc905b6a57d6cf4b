#pragma once

#include <QComboBox>

// A combo box for fields whose style sheet draws the border (and so takes the platform's arrow
// away): it paints its own downward arrow, which is what tells the user there is a list to open.
// The style sheet keeps room for it with "QComboBox::drop-down { width: 28px; }".
class DropDownField : public QComboBox {
    Q_OBJECT
public:
    explicit DropDownField(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
