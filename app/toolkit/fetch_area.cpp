/*
 * Keeps a spinner page, a failure page and the caller's content in one stack, and the page that is
 * current is the state that showing() reports. A stored retry function drives every restart: the
 * button, a return to a covered screen, and the reload of content that was let go. For the last,
 * the area listens to its navigator's route changes, deletes its content while covered and calls
 * the retry when its route shows again.
 */
#include "toolkit/fetch_area.h"

#include "toolkit/buttons.h"
#include "toolkit/navigator.h"
#include "toolkit/spinner.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"
#include "toolkit/uncovered.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

QLabel *centredText(const QString &text, const char *name, int pixelSize)
{
    QLabel *label = plainLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(pixelFont(pixelSize));
    return label;
}

} // namespace

FetchArea::FetchArea(const QString &failureText, SpinnerPlace place, QWidget *parent)
    : QWidget(parent), m_stack(new QStackedLayout(this)), m_pending(new QWidget), m_failure(new QWidget),
      m_failureText(centredText(failureText, "fetchFailure", TextSize::body)),
      m_failureReason(centredText({}, "fetchFailureReason", TextSize::footnote)),
      m_retryButton(pillButton(tr("Try again"), Colour::link))
{
    auto *pendingLayout = new QVBoxLayout(m_pending);
    auto *spinner = new Spinner;
    spinner->setAccessibleName(tr("Loading"));
    pendingLayout->addWidget(spinner, 0,
                             place == SpinnerPlace::Top ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignCenter);

    auto *failureLayout = new QVBoxLayout(m_failure);
    failureLayout->addStretch();
    failureLayout->addWidget(m_failureText);
    failureLayout->addWidget(m_failureReason);
    failureLayout->addSpacing(8);
    m_failureText->setVisible(!failureText.isEmpty());
    m_retryButton->setObjectName(QStringLiteral("retryButton"));
    m_retryButton->setAutoDefault(true);
    m_retryButton->setCursor(Qt::PointingHandCursor);
    failureLayout->addWidget(m_retryButton, 0, Qt::AlignHCenter);
    failureLayout->addStretch();
    connect(m_retryButton, &QPushButton::clicked, this, [this] {
        if (m_retry)
            m_retry();
    });
    m_retryButton->hide();

    // The first page added becomes the current one, so a new area starts out pending.
    m_stack->addWidget(m_pending);
    m_stack->addWidget(m_failure);
}

void FetchArea::setRetry(std::function<void()> retry)
{
    m_retry = std::move(retry);
    m_retryButton->setVisible(bool(m_retry));
}

void FetchArea::showPending()
{
    m_stack->setCurrentWidget(m_pending);
}

void FetchArea::showFailure(const QString &reason)
{
    m_failureReason->setText(reason);
    // Asks whether the text would show within the failure page, because that page may not be the
    // current one yet. A screen without a failure text is then named by the reason alone.
    m_failure->setAccessibleName(
        m_failureText->isVisibleTo(m_failure) ? m_failureText->text() + QLatin1Char(' ') + reason : reason);
    m_stack->setCurrentWidget(m_failure);
}

void FetchArea::setContent(QWidget *content)
{
    // A screen may hand the same widget back after a fetch again (the bill profile's list).
    if (m_content && m_content != content) {
        m_stack->removeWidget(m_content);
        m_content->deleteLater();
    }
    // The same widget is already in the stack and is only made current again.
    if (m_content != content)
        m_stack->addWidget(content);
    m_content = content;
    m_stack->setCurrentWidget(content);
}

FetchArea::Showing FetchArea::showing() const
{
    if (m_stack->currentWidget() == m_pending)
        return Showing::Pending;
    if (m_stack->currentWidget() == m_failure)
        return Showing::Failure;
    return Showing::Content;
}

void FetchArea::releaseWhileCovered()
{
    m_releaseWhileCovered = true;
    watchNavigator();
}

void FetchArea::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A screen is built before it is pushed: the navigator is known once it first shows.
    if (m_releaseWhileCovered)
        watchNavigator();
    // The pending check keeps a fetch already under way, such as one followCovering() has just
    // started, from being started twice.
    if (uncoveredAgain(event, m_shownBefore) && m_fetchAgainWhenShown && m_retry && showing() != Showing::Pending)
        m_retry();
}

void FetchArea::watchNavigator()
{
    // Once found, the navigator is kept, so repeated show events do not connect the signal again.
    if (m_navigator)
        return;
    m_navigator = Navigator::of(this);
    if (m_navigator)
        connect(m_navigator, &Navigator::routesChanged, this, &FetchArea::followCovering);
}

void FetchArea::followCovering()
{
    // Climbs to the ancestor that is the navigator's direct child, which is the route holding this
    // area; there is none when the area lies outside the navigator.
    QWidget *route = this;
    while (route && route->parentWidget() != m_navigator)
        route = route->parentWidget();
    if (!route)
        return;
    // The navigator hides every route that a page covers.
    if (route->isHidden() && m_navigator->underAnotherMainScreen(route)) {
        // Pending and failure pages have no content to let go, and without a retry the content
        // could not be brought back.
        if (m_releasedWhileCovered || showing() != Showing::Content || !m_retry)
            return;
        m_releasedWhileCovered = true;
        m_stack->removeWidget(m_content);
        m_content->deleteLater();
        showPending();
        emit released();
    } else if (!route->isHidden() && m_releasedWhileCovered) {
        // Cleared so that the next route change does not start another fetch.
        m_releasedWhileCovered = false;
        m_retry();
    }
}
