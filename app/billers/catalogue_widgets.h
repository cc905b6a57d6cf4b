#pragma once

#include "models/billers.h"
#include "models/catalogue_search.h"
#include "models/category.h"

#include <QAbstractButton>
#include <QAbstractListModel>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QStyledItemDelegate>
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
// and accessible name hold the whole of it. A tap (or Enter / Space) adds the biller. The logo is
// asked for the first time the card is drawn. A card is bound again to another biller as the grid
// recycles it.
class BillerCard : public QAbstractButton {
    Q_OBJECT
public:
    BillerCard(ServiceClient *client, const Billers &biller, QWidget *parent = nullptr);

    const Billers &biller() const { return m_biller; }
    void setBiller(const Billers &biller);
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

// The billers of the open category: `columns` square cells per row, as tall as all its rows need;
// it does not scroll by itself but lives in a scrolling page. Only the cards in sight are built
// (with a row more above and below), and cards that leave the sight are bound to the billers that
// come into it; so are they all when the list changes, as after a search. The first and the last
// card are always built, and so is the one with the keyboard focus: Tab comes in from the field
// above to the first, Shift+Tab from below to the last, and Tab and Shift+Tab go from card to card
// in the list's order, each scrolled into sight. Logos are sized by the window's width.
class BillerGrid : public QWidget {
    Q_OBJECT
public:
    BillerGrid(ServiceClient *client, const QList<Billers> &billers, int columns, QWidget *parent = nullptr);

    void setBillers(const QList<Billers> &billers);
    const QList<Billers> &billers() const { return m_billers; }
    int count() const { return int(m_billers.size()); }
    // The cards built now, in the order of their billers.
    QList<BillerCard *> cards() const { return m_built.values(); }
    // The card of the biller at `index`, or nullptr while it is not built.
    BillerCard *card(int index) const { return m_built.value(index); }
    // The card of the biller at `index`, built if it was not, scrolled into sight.
    BillerCard *showCard(int index);
    int indexOf(const QWidget *card) const;
    // Tab goes from `anchor` to the first card, then through the cards in the order of their
    // billers (cards are built late, and Qt would put them at the end of the window's order).
    void setTabAnchor(QWidget *anchor);
    void chainTabOrder();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int spacing = 6;

signals:
    void billerClicked(int index);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    int cellSize(int width) const;
    QRect sight() const;
    void watchAncestors();
    void layoutCards();
    BillerCard *build(int index);
    void place(BillerCard *card, int index);
    void recycle(BillerCard *card);
    int focusedIndex() const;

    ServiceClient *m_client;
    QList<Billers> m_billers;
    int m_columns;
    QMap<int, BillerCard *> m_built;
    QList<BillerCard *> m_spare;
    QList<QPointer<QWidget>> m_watched;
    QPointer<QWidget> m_tabAnchor;
    int m_placedCell = -1;
    int m_placedWindowWidth = -1;
};

// What the catalogue's one search found, for a list view: one row per biller, its name and its
// category's, read from the catalogue the search looked through (which must outlive the model).
// A name shows on one line (its line breaks and runs of spaces as one space); the tooltip and
// the accessible text hold it whole.
class CatalogueResults : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { CategoryNameRole = Qt::UserRole };

    explicit CatalogueResults(const QList<Category> *catalogue, QObject *parent = nullptr);

    void setMatches(const QList<CatalogueMatch> &matches);
    const QList<CatalogueMatch> &matches() const { return m_matches; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    const Billers *billerAt(int row) const;

    const QList<Category> *m_catalogue;
    QList<CatalogueMatch> m_matches;
};

// Draws a result as one line: the biller's name, and its category's at the right in softer ink.
class CatalogueResultDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int rowHeight = 34;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
