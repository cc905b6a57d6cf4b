#pragma once

#include "toolkit/theme.h"

#include <QColor>
#include <QList>
#include <QWidget>

class QVBoxLayout;

// An introduction page: it fills the view with its colour and centres a column of pictures and
// texts vertically.
class IntroPage : public QWidget {
    Q_OBJECT
public:
    explicit IntroPage(Colour background, QWidget *parent = nullptr);

    // The introduction's three pages, in order: access, pay and store your bills online; view
    // them and pay on time; no missed or late payments.
    static QList<IntroPage *> introductionPages();

    QColor background() const { return Theme::colour(m_background); }
    void addCentred(QWidget *widget);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Colour m_background;
    QVBoxLayout *m_column;
};
