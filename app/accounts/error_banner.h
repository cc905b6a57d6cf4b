#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// The amber box that reports a failed account action: an error icon, the text (at most three
// lines, cut with an ellipsis) and a close button. It takes no room while its text is empty; the
// close button empties the text.
class ErrorBanner : public QWidget {
    Q_OBJECT
public:
    explicit ErrorBanner(QWidget *parent = nullptr);

    const QString &text() const { return m_text; }
    void setText(const QString &text);
    QToolButton *closeButton() const { return m_close; }
    // What the label shows: the text, cut to three lines at the present width.
    QString shownText() const;

    static constexpr int maxLines = 3;

signals:
    void textChanged(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void updateShownText();

    QString m_text;
    QLabel *m_label;
    QToolButton *m_close;
};
