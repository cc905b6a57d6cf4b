/*
 * Builds the menu panel and carries out its entries. open() makes the drawer, puts it in a side
 * sheet and lays the sheet over the navigator's pages. A click hands closeThenPush() a function
 * that builds the page; the sheet around the drawer is dismissed first, and only then is the page
 * built and pushed. Opening the drawer therefore builds none of the pages it leads to.
 */
#include "shell/navigation_drawer.h"

#include "core/session_store.h"
#include "destinations.h"
#include "shell/side_sheet.h"
#include "toolkit/app_style.h"
#include "toolkit/elided_label.h"
#include "toolkit/icons.h"
#include "toolkit/navigator.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The button comes back without a parent. Adding it to one of the drawer's layouts gives it one,
// which takes over its deletion and lets entry() find it.
QToolButton *textButton(const QString &text, Icons::Kind icon, Colour tone, int pixelSize)
{
    auto *button = new QToolButton;
    button->setText(text);
    button->setAccessibleName(text);
    button->setIcon(Icons::icon(icon, tone));
    button->setIconSize(QSize(22, 22));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(pixelFont(pixelSize, QFont::Medium));
    setLook(button, "drawerButton");
    setTone(button, tone);
    return button;
}

} // namespace

// The address is read once, here, and a missing one leaves the label empty. open() makes a new
// drawer each time, so a changed address shows at the next opening.
NavigationDrawer::NavigationDrawer(ServiceClient *client, QWidget *parent)
    : QWidget(parent), m_client(client), m_email(new ElidedLabel(SessionStore::getUserEmail().value_or(QString())))
{
    setObjectName(QStringLiteral("navigationDrawer"));
    setAccessibleName(tr("Navigation menu"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QWidget;
    // The divider below takes the remaining pixel: 149 + 1 = 150, so the list area starts exactly
    // at headerHeight.
    header->setFixedHeight(headerHeight - 1);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 24, 12, 12);
    auto *account = new IconLabel(Icons::Kind::Account, Colour::hint, 55);
    account->setFixedSize(55, 55);
    headerRow->addWidget(account, 0, Qt::AlignTop);
    auto *who = new QVBoxLayout;
    m_email->setObjectName(QStringLiteral("drawerEmail"));
    m_email->setFont(pixelFont(TextSize::body, QFont::Medium));
    // A long address neither widens the drawer nor is clipped mid-word: it ends in an ellipsis,
    // and the whole of it is a hover away.
    m_email->setToolTip(plainToolTip(m_email->text()));
    who->addWidget(m_email);
    auto *manage = textButton(tr("Manage Profile"), Icons::Kind::Pencil, Colour::success, TextSize::subhead);
    who->addWidget(manage, 0, Qt::AlignLeft);
    who->addStretch(1);
    // The stretch gives the address all the width beside the picture, and the label elides within
    // that.
    headerRow->addLayout(who, 1);
    column->addWidget(header);

    auto *divider = new QWidget;
    divider->setFixedHeight(1);
    setGround(divider, Colour::divider);
    column->addWidget(divider);

    auto *list = new QVBoxLayout;
    list->setContentsMargins(8, 8, 8, 12);
    list->setSpacing(2);
    column->addLayout(list, 1);

    connect(manage, &QToolButton::clicked, this,
            [this] { closeThenPush([this] { return Destinations::build(Destination::Profile, m_client); }); });
    // The texts are only marked for translation here; tr() in the loop below looks them up.
    const struct {
        const char *text;
        Icons::Kind icon;
        std::function<QWidget *()> page;
    } entries[] = {
        {QT_TR_NOOP("FAQs"), Icons::Kind::QuestionAnswer,
         [this] { return Destinations::build(Destination::Faqs, m_client); }},
        {QT_TR_NOOP("How it Works"), Icons::Kind::Info,
         [this] { return Destinations::build(Destination::HowItWorks, m_client); }},
        {QT_TR_NOOP("Support"), Icons::Kind::ContactPhone,
         [this] { return Destinations::build(Destination::Support, m_client); }},
        {QT_TR_NOOP("Settings"), Icons::Kind::AppSettings,
         [this] { return Destinations::build(Destination::Settings, m_client); }},
    };
    for (const auto &e : entries) {
        auto *button = textButton(tr(e.text), e.icon, Colour::secondaryText, TextSize::callout);
        // The page function is copied into the connection, because the array is gone once the
        // constructor returns.
        connect(button, &QToolButton::clicked, this, [this, page = e.page] { closeThenPush(page); });
        list->addWidget(button, 0, Qt::AlignLeft);
    }
    // This takes up the spare height and so holds "Logout" at the bottom.
    list->addStretch(1);
    auto *logout = textButton(tr("Logout"), Icons::Kind::Logout, Colour::secondaryText, TextSize::callout);
    connect(logout, &QToolButton::clicked, this,
            [this] { closeThenPush([this] { return Destinations::build(Destination::LogOut, m_client); }); });
    list->addWidget(logout, 0, Qt::AlignLeft);
}

// The comparison is with the text on the button, which is translated, so `text` has to be in the
// language shown. The first match is returned.
QAbstractButton *NavigationDrawer::entry(const QString &text) const
{
    const auto buttons = findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

void NavigationDrawer::closeThenPush(const std::function<QWidget *()> &page)
{
    // The navigator is looked up before the sheet is dismissed, while the drawer still has its
    // place in the widget tree. The QPointer turns null if the navigator goes away in the
    // meantime, and then nothing is pushed.
    QPointer<Navigator> navigator = Navigator::of(this);
    // Only the nearest sheet around the drawer is dismissed. A drawer without one skips this and
    // still pushes its page.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *sheet = qobject_cast<SideSheet *>(w)) {
            sheet->dismiss();
            break;
        }
    }
    // The page functions take the client from the drawer, so the drawer has to exist until page()
    // has run.
    if (navigator)
        navigator->push(page());
}

NavigationDrawer *NavigationDrawer::open(QWidget *host, ServiceClient *client)
{
    // Looking for the navigator before making anything means that a host without one leaves
    // nothing behind to delete.
    Navigator *navigator = Navigator::of(host);
    if (!navigator)
        return nullptr;
    auto *drawer = new NavigationDrawer(client);
    auto *sheet = new SideSheet(drawer);
    // The sheet takes the drawer's name, so both are announced alike.
    sheet->setAccessibleName(drawer->accessibleName());
    navigator->addOverlay(sheet);
    return drawer;
}

void NavigationDrawer::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Theme::surface());
}
