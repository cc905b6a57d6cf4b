#pragma once

#include <QPointer>
#include <QWidget>

// A barrier over everything beneath it with one card in its middle. Clicks on the barrier never
// reach the widgets beneath. Popup routes and dialogs are modal layers.
class ModalLayer : public QWidget {
    Q_OBJECT
public:
    explicit ModalLayer(QWidget *parent = nullptr);

    void setCard(QWidget *card);
    QWidget *card() const { return m_card; }

    // Card size as a fraction of the layer; by default the card takes its size hint.
    void setCardFraction(qreal width, qreal height);
    // Where the card stands; a layer that docks its card elsewhere than the middle says so here.
    virtual QRect cardRect() const;

    // A dismissible layer closes on a tap on the barrier and on Escape / the back action.
    void setDismissible(bool dismissible) { m_dismissible = dismissible; }
    bool isDismissible() const { return m_dismissible; }

public slots:
    // Closes the layer as a tap outside would: emits dismissed(), then removes the layer.
    virtual void dismiss();

signals:
    void dismissed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    virtual void placeCard();

private:
    QPointer<QWidget> m_card;
    qreal m_widthFraction = 0;
    qreal m_heightFraction = 0;
    bool m_dismissible = true;
};
