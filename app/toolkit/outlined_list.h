#pragma once

#include <QColor>
#include <QListView>
#include <QStringList>

class QStringListModel;

// A read-only scrolling list of texts, each in an outlined box with rounded corners. A view over
// a model rather than a widget per row, so that a long list stays quick to fill.
class OutlinedList : public QListView {
    Q_OBJECT
public:
    explicit OutlinedList(QColor textColor, QWidget *parent = nullptr);

    void setTexts(const QStringList &texts);
    QStringList texts() const;

private:
    QStringListModel *m_model;
};
