/*
 * Runs the introduction from the pager's signals: a new position moves the dots, and a new current
 * page sets two flags that decide the texts of the controls and what a tap does. The taps ask the
 * pager to move, and pageChanged() brings the flags and texts into line afterwards. The pager
 * fills the widget and the controls lie over it, both placed by hand on each resize.
 */
#include "shell/introduction_pager.h"

#include "destinations.h"
#include "intro/intro_page.h"
#include "shell/dot_indicator.h"
#include "shell/pager.h"
#include "toolkit/navigator.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>

namespace {

// Counted from zero, so this is the third page. It has to agree with the number of pages added to
// the pager and with the indicator's three dots.
constexpr int kLastPage = 2;
constexpr int kControlsHeight = 44;

QPushButton *controlButton(const QString &objectName)
{
    auto *button = new QPushButton;
    button->setObjectName(objectName);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(pixelFont(TextSize::body, QFont::Medium));
    return button;
}

// The curve of "next": slow at first, then fast.
QEasingCurve easeIn()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The second control point coincides with the end point (1, 1), so the curve does not slow
    // down before it arrives.
    curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(1.0, 1.0), QPointF(1.0, 1.0));
    return curve;
}

} // namespace

IntroductionPager::IntroductionPager(ServiceClient *client, QWidget *parent)
    : QWidget(parent), m_client(client), m_controller(new Pager(this)), m_controls(new QWidget(this))
{
    setObjectName(QStringLiteral("IntroductionPager"));
    for (IntroPage *page : IntroPage::introductionPages())
        m_controller->addPage(page);

    auto *row = new QHBoxLayout(m_controls);
    row->setContentsMargins(0, 0, 0, 0);
    m_left = controlButton(QStringLiteral("leftControl"));
    m_indicator = new DotIndicator(3);
    m_right = controlButton(QStringLiteral("rightControl"));
    // Spread evenly: equal room before, between and after the three.
    row->addStretch();
    row->addWidget(m_left);
    row->addStretch();
    row->addWidget(m_indicator);
    row->addStretch();
    row->addWidget(m_right);
    row->addStretch();
    // The pager and the controls are overlapping siblings; the controls must be on top to be seen
    // and tapped.
    m_controls->raise();

    connect(m_controller, &Pager::positionChanged, m_indicator, &DotIndicator::setPosition);
    connect(m_controller, &Pager::currentChanged, this, &IntroductionPager::pageChanged);
    connect(m_left, &QPushButton::clicked, this, &IntroductionPager::leftTapped);
    connect(m_right, &QPushButton::clicked, this, &IntroductionPager::rightTapped);
    // The arrow keys turn the pages wherever the focus is on this screen.
    for (auto [key, delta] : {std::pair{Qt::Key_Left, -1}, std::pair{Qt::Key_Right, 1}}) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        // C++17 does not let a lambda capture a structured binding by name, hence the copy into a
        // new `delta`.
        connect(shortcut, &QShortcut::activated, m_controller, [this, delta = delta] { m_controller->step(delta); });
    }
    setTabOrder(m_controller, m_left);
    setTabOrder(m_left, m_right);
    // The flags already describe the first page, so the texts are set here without waiting for a
    // change of page.
    updateControls();
}

void IntroductionPager::pageChanged(int index)
{
    m_onLastPage = index == kLastPage;
    m_onFirstPage = index == 0;
    updateControls();
}

void IntroductionPager::updateControls()
{
    m_left->setText(m_onLastPage || !m_onFirstPage ? tr("back") : tr("skip"));
    m_right->setText(m_onLastPage ? tr("start") : tr("next"));
    // The index counts from zero and the spoken number from one: index 0 of three pages reads
    // "page 1 of 3".
    m_controller->setAccessibleName(
        tr("Introduction, page %1 of %2").arg(m_controller->currentIndex() + 1).arg(m_controller->count()));
    m_indicator->setAccessibleName(m_controller->accessibleName());
}

// Index 0 goes to 2, 2 goes to 1 and 1 goes to 0. "skip" therefore lands on the last page, and
// registration is still reached through "start".
void IntroductionPager::leftTapped()
{
    if (m_onLastPage) {
        m_onFirstPage = false;
        m_controller->jumpToPage(1);
    } else if (m_onFirstPage) {
        m_controller->jumpToPage(kLastPage);
    } else {
        m_controller->jumpToPage(0);
    }
}

void IntroductionPager::rightTapped()
{
    // Returning here also keeps the step below from asking for a page beyond the last one.
    if (m_onLastPage) {
        if (Navigator *navigator = Navigator::of(this))
            navigator->push(Destinations::build(Destination::Registration, m_client));
        return;
    }
    m_controller->animateToPage(m_controller->currentIndex() + 1, nextMs, easeIn());
}

void IntroductionPager::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_controller->setGeometry(rect());
    placeControls();
}

void IntroductionPager::placeControls()
{
    // Multiplying before dividing keeps the integer result exact to the pixel: a height of 800
    // gives a centre of 720 and a strip from 698 to 742.
    const int centreY = height() * 9 / 10;
    m_controls->setGeometry(0, centreY - kControlsHeight / 2, width(), kControlsHeight);
}
