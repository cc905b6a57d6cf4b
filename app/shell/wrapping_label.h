#pragma once

#include <QLabel>

class QTextLayout;

// A label of plain text that wraps at word boundaries and, where a word is longer than a line,
// anywhere within it: an unbroken run of characters (a long address, a reference) stays within
// the label's width instead of running off its card. Only the drawing breaks the lines: text(),
// what a screen reader reads, is the text as given.
class WrappingLabel : public QLabel {
    Q_OBJECT
public:
    explicit WrappingLabel(const QString &text = {}, QWidget *parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Lays the text out in lines of `width`; gives the height they take.
    qreal layOut(QTextLayout &layout, qreal width) const;
};
