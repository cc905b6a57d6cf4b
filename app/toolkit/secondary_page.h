#pragma once

#include <QWidget>

class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

// The frame of a page that is not one of the four main screens: a header strip with a white back
// button and the title in white, and under it a light body that scrolls when the window is low.
// The back button pops the page unless a screen connects backRequested itself (setBackHandled).
class SecondaryPage : public QWidget {
    Q_OBJECT
public:
    explicit SecondaryPage(const QString &title, QWidget *parent = nullptr);

    // The body's column: add the page's cards here.
    QVBoxLayout *body() const { return m_body; }
    // The header strip's column, under the back button and title, for pages with more in it.
    QVBoxLayout *header() const { return m_header; }
    // A white card with rounded corners, as wide as the body and `height` high, standing in the
    // middle of the body: the frame of the small fixed pages. Returns the card's column.
    QVBoxLayout *addMiddleCard(int height);
    QToolButton *backButton() const { return m_back; }
    QLabel *titleLabel() const { return m_title; }

    // When on, the back button only emits backRequested and the screen decides where to go.
    void setBackHandled(bool handled) { m_backHandled = handled; }

signals:
    void backRequested();

private:
    QVBoxLayout *m_body;
    QVBoxLayout *m_header;
    QToolButton *m_back;
    QLabel *m_title;
    bool m_backHandled = false;
};
