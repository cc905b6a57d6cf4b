#pragma once

#include "toolkit/theme.h"

#include <QColor>
#include <QListView>
#include <QStringList>

class QStandardItemModel;

// A read-only scrolling list of texts, each in an outlined box with rounded corners, whose rows may
// open something. A view over a model rather than a widget per row, so that a long list stays
// quick to fill.
class OutlinedList : public QListView {
    Q_OBJECT
public:
    explicit OutlinedList(Colour textColor, QWidget *parent = nullptr);

    void setTexts(const QStringList &texts);
    QStringList texts() const;
    // A short note drawn at the right end of each row, in its own colour (empty: none), read
    // out after the row's text. Set after the texts, one per row.
    void setNotes(const QStringList &notes, const QList<Colour> &colours);
    QStringList notes() const;

    // Rows that open something: a click, Enter or Space on the current row reports rowActivated.
    // The pointer is a hand over the list, and `hint` (what opening a row does) is each row's
    // tooltip and what a screen reader says after the row.
    void setRowsOpen(const QString &hint);

signals:
    void rowActivated(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QStandardItemModel *m_model;
    QString m_openHint; // empty: rows open nothing
};
