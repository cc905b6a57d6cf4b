#pragma once

#include <QColor>
#include <QListView>
#include <QStringList>

class QStandardItemModel;

// A read-only scrolling list of texts, each in an outlined box with rounded corners. A view over
// a model rather than a widget per row, so that a long list stays quick to fill.
class OutlinedList : public QListView {
    Q_OBJECT
public:
    explicit OutlinedList(const QColor &textColor, QWidget *parent = nullptr);

    void setTexts(const QStringList &texts);
    QStringList texts() const;
    // A short note drawn at the right end of each row, in its own colour (empty: none), read
    // out after the row's text. Set after the texts, one per row.
    void setNotes(const QStringList &notes, const QList<QColor> &colours);
    QStringList notes() const;

private:
    QStandardItemModel *m_model;
};
