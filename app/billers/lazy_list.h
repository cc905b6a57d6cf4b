#pragma once

#include <QAbstractScrollArea>
#include <QMap>

#include <functional>

// A vertical list of rows of one height that builds only the rows in sight, so a list of many
// thousands of entries costs no more than one screenful. Rows are built again as they scroll into
// sight. Tab and Shift+Tab walk on from the last (first) row in sight into the next (previous)
// row, scrolling it into sight, so every row stays reachable from the keyboard; touch scrolling
// bounces at the ends. The list itself is a Tab stop (arrows and Page Up/Down scroll it) and
// shows a ring while it has the focus.
class LazyList : public QAbstractScrollArea {
    Q_OBJECT
public:
    using RowBuilder = std::function<QWidget *(int index)>;

    LazyList(int rowHeight, RowBuilder build, QWidget *parent = nullptr);
    ~LazyList() override;

    // Drops every built row and builds the rows in sight of a list of `count` entries.
    void reset(int count);
    int count() const { return m_count; }
    int rowHeight() const { return m_rowHeight; }

    // The row built for `index`, or nullptr while it is out of sight.
    QWidget *row(int index) const { return m_rows.value(index); }
    QList<int> builtRows() const { return m_rows.keys(); }
    void scrollToRow(int index);

protected:
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool next) override;

private:
    void updateRange();
    void layoutRows();
    void dropRow(int index);
    void chainTabOrder();
    int rowOf(const QWidget *widget) const;
    static QList<QWidget *> focusables(QWidget *row);

    int m_rowHeight;
    RowBuilder m_build;
    int m_count = 0;
    QMap<int, QWidget *> m_rows;
    QMetaObject::Connection m_focusWatch;
};
