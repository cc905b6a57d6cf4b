#pragma once

#include "models/billers.h"
#include "models/catalogue_search.h"
#include "models/category.h"

#include <QAbstractButton>
#include <QAbstractListModel>
#include <QList>
#include <QListView>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QStyledItemDelegate>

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

// The billers of one category, for the grid of the open category: one row per biller. The
// accessible text is the biller's name, and so is the tooltip.
class CategoryBillers : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { LogoAddressRole = Qt::UserRole };

    using QAbstractListModel::QAbstractListModel;

    void setBillers(const QList<Billers> &billers);
    const QList<Billers> &billers() const { return m_billers; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<Billers> m_billers;
};

// Draws a biller of the grid as a white card with a light shadow holding the logo over the name.
// The name takes up to two lines and ends in an ellipsis when it needs more. The logo comes
// through the service client's ImageCache, asked for the first time its card is drawn; the
// packaged "no image" picture stands in while it loads and when it fails, and the card is drawn
// again when it arrives. Logos are sized by the window's width.
class BillerCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    BillerCardDelegate(ServiceClient *client, QObject *parent = nullptr);

    // Where the logo and the name stand in a card, and the lines of the name drawn there.
    struct Layout {
        QRect logo;
        QRect name;
        QStringList lines;
    };
    static Layout layOut(const QRect &card, int windowWidth, const QString &name, const QString &logoAddress);
    // A wide window (1051 logical pixels and more) shows larger logos, and there a real logo is
    // taller than the "no image" stand-in.
    static QSize logoSize(int windowWidth, const QString &logoAddress);
    static QFont nameFont();

    void setCellSize(const QSize &size) { m_cellSize = size; }
    // The card under a press that has not been let go is drawn pressed.
    void setPressed(const QModelIndex &index) { m_pressed = index; }
    // Whether the logo at `address` is in, decoded for a box of `size` logical pixels.
    bool hasLogo(const QString &address, const QSize &size, qreal pixelRatio) const;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QImage logo(const QModelIndex &index, const QSize &box, const QWidget *view) const;

    QPointer<ServiceClient> m_client; // gone at the end of a run, before the last widgets
    QPixmap m_placeholder;
    QSize m_cellSize{140, 140};
    QPersistentModelIndex m_pressed;
    mutable QSet<QString> m_loading; // logo addresses asked for and not yet answered
    mutable QSet<QString> m_failed;  // not asked again: they would fail again at every paint
};

// The billers of the open category: `columns` square cells per row, as tall as all its rows need;
// it does not scroll by itself but lives in a scrolling page, which it scrolls to bring the
// current cell into sight. Qt draws only the cells in sight, and builds no widget for any of them.
// Tab comes in and goes out as at any other control; the arrows go from cell to cell. A click,
// Enter or Space chooses the biller (the second press of a double-click chooses nothing: the
// first may have changed what is under the pointer).
class BillerGridView : public QListView {
    Q_OBJECT
public:
    BillerGridView(ServiceClient *client, const QList<Billers> &billers, int columns, QWidget *parent = nullptr);

    // Shows other billers; a keyboard on the grid stays on the cell where it was (or the last one).
    void setBillers(const QList<Billers> &billers);
    const QList<Billers> &billers() const { return m_billers->billers(); }
    int count() const { return m_billers->rowCount(); }
    // Makes the biller at `row` the current cell, scrolled into sight, and gives it the keyboard.
    void focusBiller(int row);
    // Where the logo of the biller at `row` stands in the grid's viewport, and the lines of its
    // name; and whether its logo (not the stand-in) is in to be drawn.
    BillerCardDelegate::Layout cardLayout(int row) const;
    bool showsLogo(int row) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

    static constexpr int spacing = 6;

signals:
    void billerChosen(int row);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    int cellSize(int width) const;
    void fitCells();

    CategoryBillers *m_billers;
    BillerCardDelegate *m_cards;
    int m_columns;
    QPersistentModelIndex m_pressed;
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
