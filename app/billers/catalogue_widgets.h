#pragma once

#include "models/billers.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

class ElidedLabel;
class NetworkImage;
class ServiceClient;

// The bar of one category in the catalogue: a black circle with a white plus, the category's
// name, and a drop-down arrow at its right end. The whole bar is one button.
class CategoryBar : public QAbstractButton {
    Q_OBJECT
public:
    CategoryBar(const QString &name, bool open, QWidget *parent = nullptr);

    bool isOpen() const { return m_open; }
    void setOpen(bool open);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_open = false;
};

// One biller of the catalogue: a white card with a light shadow holding the logo over the name.
// The name takes up to two lines and ends in an ellipsis when it needs more; the card's tooltip
// and accessible name hold the whole of it. A tap (or Enter / Space) adds the biller.
class BillerCard : public QAbstractButton {
    Q_OBJECT
public:
    BillerCard(ServiceClient *client, const Billers &biller, QWidget *parent = nullptr);

    const Billers &biller() const { return m_biller; }
    NetworkImage *logo() const { return m_logo; }
    ElidedLabel *nameLabel() const { return m_name; }
    // Sizes the logo for a window this wide (never wider than the card).
    void fitLogo(int windowWidth);

    // A wide window (1051 logical pixels and more) shows larger logos, and there a real logo is
    // taller than the "no image" stand-in.
    static QSize logoSize(int windowWidth, const QString &logoUrl);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Billers m_biller;
    NetworkImage *m_logo;
    ElidedLabel *m_name;
    int m_windowWidth = 0;
};

// The billers of the open category: `columns` square cells per row, as tall as its rows need; it
// does not scroll by itself. Logos are sized by the window's width whenever that changes.
class BillerGrid : public QWidget {
    Q_OBJECT
public:
    BillerGrid(const QList<BillerCard *> &cards, int columns, QWidget *parent = nullptr);

    const QList<BillerCard *> &cards() const { return m_cards; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int spacing = 6;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int cellSize(int width) const;

    QList<BillerCard *> m_cards;
    int m_columns;
};
