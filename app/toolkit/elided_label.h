#pragma once

#include <QLabel>
#include <QStringList>

// A label that cuts its text with an ellipsis when it does not fit in its lines (one unless told
// otherwise; longer texts wrap at word boundaries up to that many lines, and a word too long for
// a line of its own ends that line in an ellipsis too). text() stays the whole text, and so does
// what a screen reader is told.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(const QString &text = {}, QWidget *parent = nullptr);

    void setMaxLines(int lines);
    int maxLines() const { return m_maxLines; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The lines drawn at the present width.
    QStringList shownLines() const;
    // The lines `text` takes in `font` on lines `width` wide, at most `maxLines` of them.
    static QStringList linesOf(const QString &text, const QFont &font, int width, int maxLines);
    QString shownText() const { return shownLines().join(QLatin1Char('\n')); }
    // True when some of the text is left out at the present width.
    bool isElided() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_maxLines = 1;
};
