/*
 * Declares a widget that couples a pager with a strip of controls and keeps two flags about the
 * page in view. The pager's signal sets the flags through pageChanged(), and the tap handlers read
 * them to choose where to go.
 */
#pragma once

#include <QWidget>

class DotIndicator;
class Pager;
class QPushButton;
class ServiceClient;

// The introduction: three pages that a first-time user swipes or steps through, ending in
// "start", which opens the registration screen.
class IntroductionPager : public QWidget {
    Q_OBJECT
public:
    explicit IntroductionPager(ServiceClient *client, QWidget *parent = nullptr);

    Pager *pager() const { return m_controller; }
    DotIndicator *indicator() const { return m_indicator; }
    QPushButton *leftControl() const { return m_left; }
    QPushButton *rightControl() const { return m_right; }
    bool onLastPage() const { return m_onLastPage; }
    bool onFirstPage() const { return m_onFirstPage; }

    // Milliseconds for the animated "next"; the left control jumps without a duration.
    static constexpr int nextMs = 500;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void pageChanged(int index);
    void updateControls();
    void leftTapped();
    void rightTapped();
    void placeControls();

    // Passed on when the registration screen is built; this class does not delete it.
    ServiceClient *m_client;
    Pager *m_controller;
    QWidget *m_controls;
    QPushButton *m_left;
    DotIndicator *m_indicator;
    QPushButton *m_right;
    // These start values match page index 0. On the middle page both are false.
    bool m_onLastPage = false;
    bool m_onFirstPage = true;
};
