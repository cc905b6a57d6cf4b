#include "fetch_area.h"

#include "spinner.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

FetchArea::FetchArea(const QString &failureText, SpinnerPlace place, QWidget *parent)
    : QWidget(parent), m_stack(new QStackedLayout(this)), m_pending(new QWidget), m_failure(new QLabel(failureText))
{
    auto *pendingLayout = new QVBoxLayout(m_pending);
    pendingLayout->addWidget(new Spinner, 0, place == SpinnerPlace::Top ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignCenter);
    m_failure->setObjectName(QStringLiteral("fetchFailure"));
    m_failure->setTextFormat(Qt::PlainText);
    m_failure->setAlignment(Qt::AlignCenter);
    m_failure->setWordWrap(true);
    m_stack->addWidget(m_pending);
    m_stack->addWidget(m_failure);
}

void FetchArea::showPending() { m_stack->setCurrentWidget(m_pending); }

void FetchArea::showFailure() { m_stack->setCurrentWidget(m_failure); }

void FetchArea::setContent(QWidget *content)
{
    if (m_content) {
        m_stack->removeWidget(m_content);
        m_content->deleteLater();
    }
    m_content = content;
    m_stack->addWidget(content);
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
