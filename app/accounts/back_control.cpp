/*
 * Adds a back button to a page and keeps it shown or hidden to match the page's place in its
 * navigator. An event filter on the page finds the navigator when the page is shown or reparented,
 * and the navigator's routesChanged signal covers later changes. A click looks the navigator up
 * afresh.
 */
#include "accounts/back_control.h"

#include "toolkit/icons.h"
#include "toolkit/navigator.h"
#include "toolkit/theme.h"

#include <QEvent>
#include <QPointer>
#include <QPushButton>

namespace {

// Keeps the back control's visibility in step with the stack its page lies in: the page is
// handed to a navigator after it is built, and routes beneath it come and go.
class BackControlWatch : public QObject {
public:
    // Owned by the button, which the page owns, so the watch needs no delete of its own.
    BackControlWatch(QWidget *page, QPushButton *back) : QObject(back), m_page(page), m_back(back)
    {
        page->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
            follow();
        return false;
    }

private:
    void follow()
    {
        Navigator *navigator = Navigator::of(m_page);
        if (navigator != m_navigator) {
            if (m_navigator)
                disconnect(m_navigator, nullptr, this, nullptr);
            m_navigator = navigator;
            if (navigator)
                connect(navigator, &Navigator::routesChanged, this, [this] { update(); });
        }
        update();
    }

    void update()
    {
        // indexOf() gives 0 for the bottom route and -1 for a page not in the stack, and both hide
        // the button; a page at index 1 shows it.
        m_back->setVisible(m_navigator && m_navigator->routes().indexOf(m_page) > 0);
        // Child widgets created after the button are stacked above it and could cover it.
        m_back->raise();
    }

    QWidget *m_page;
    QPushButton *m_back;
    QPointer<Navigator> m_navigator;
};

} // namespace

QPushButton *addBackControl(QWidget *page)
{
    auto *back = new QPushButton(page);
    back->setObjectName(QStringLiteral("backControl"));
    back->setIcon(Icons::icon(Icons::Kind::ArrowBack, Colour::onAccent));
    back->setIconSize(QSize(26, 26));
    back->setFixedSize(44, 44);
    back->move(12, 12);
    back->setFlat(true);
    back->setAutoDefault(true);
    back->setCursor(Qt::PointingHandCursor);
    back->setToolTip(QObject::tr("Back"));
    back->setAccessibleName(QObject::tr("Back"));
    back->hide();
    new BackControlWatch(page, back);
    QObject::connect(back, &QPushButton::clicked, page, [page] {
        Navigator *navigator = Navigator::of(page);
        // pop() takes the top route, so a page that is not on top must not call it.
        if (navigator && navigator->top() == page)
            navigator->pop();
    });
    return back;
}
