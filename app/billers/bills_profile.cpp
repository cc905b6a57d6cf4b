/*
 * Builds the bill profile screen, a strip with the biller total and an Add button above a panel
 * that lists the billers, and carries out what its rows offer. A fetched answer is kept in
 * m_received in the service's order. m_shown is the sorted copy made from it, and the list asks
 * buildRow for a row by its index in m_shown. So whatever replaces m_shown must then reset the
 * list with the new length. Deletes take the entry out of m_received, and the removed signal
 * brings m_shown, the list and the total into line. m_removing holds the ids with a delete under
 * way and outlasts the rows, which are rebuilt at each reset.
 */
#include "billers/bills_profile.h"

#include "billers/add_billers.h"
#include "billers/biller_deletion.h"
#include "billers/lazy_list.h"
#include "core/desktop_preferences.h"
#include "core/due_status.h"
#include "core/readable.h"
#include "destinations.h"
#include "shell/main_screen_frame.h"
#include "toolkit/action_feedback.h"
#include "toolkit/app_style.h"
#include "toolkit/dialogs.h"
#include "toolkit/drop_down_field.h"
#include "toolkit/due_words.h"
#include "toolkit/fetch_area.h"
#include "toolkit/icons.h"
#include "toolkit/navigator.h"
#include "toolkit/network_image.h"
#include "toolkit/page_scroll.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"
#include "toolkit/top_rounded_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPushButton *textButton(const QString &text, int pixelSize)
{
    auto *button = new QPushButton(text);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(pixelFont(pixelSize));
    setLook(button, "listButton");
    return button;
}

// Hands back the widget it was given, so the call can sit inside addWidget. The titles and the
// rows take their widths from the same constants through here, which keeps each title over its
// column.
QWidget *fixedCell(QWidget *content, int width)
{
    content->setFixedWidth(width);
    return content;
}

} // namespace

// buildBody has to run before the rest of the constructor, because it creates m_total, m_area and
// m_list, which the lines after it use.
BillsProfile::BillsProfile(ServiceClient *client, QWidget *parent)
    : QWidget(parent), m_client(client), m_deleteBillers(new BillerDeletion(this))
{
    setObjectName(QStringLiteral("BillsProfile"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The list scrolls its billers; a window too short even for the list's least height scrolls
    // the whole body instead of squeezing the header onto the list.
    layout->addWidget(new MainScreenFrame(client, QStringLiteral("bill"), pageScrollArea(buildBody())));

    // By the time this runs the entry has left m_received and the new number is stored, so both
    // the total and the sorted copy come out one shorter. The signal comes before the delete's
    // task finishes, so the row is gone before removeBiller's own handler runs.
    connect(m_deleteBillers, &BillerDeletion::removed, this, [this] {
        refreshTotal();
        m_shown = inBillOrder(m_received, DesktopPreferences::billOrder());
        if (m_list)
            m_list->reset(int(m_shown.size()));
    });
    // Due dates and billers change on the pages opened from here: Back shows them as they are now.
    m_area->fetchAgainWhenUncovered();
    // The first function starts a fetch and the second turns its answer into the widget to show.
    // Only a successful answer reaches buildList, as it takes the list of billers itself.
    m_area->follow([client] { return getBillerProfile(client); },
                   [this](const QList<BillerRecord> &billers) {
                       // The fetch has just stored how many billers there are; the total shows it at once
                       // rather than the number left from an earlier visit.
                       refreshTotal();
                       return buildList(billers);
                   });
}

QWidget *BillsProfile::buildBody()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("billsProfileBody"));
    setGround(body, Colour::ground);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(16, 16, 16, 0);
    layout->setSpacing(0);
    layout->addWidget(buildHeader());
    // The stretch gives the panel all the height the strip leaves, and the list inside the panel
    // grows with it.
    layout->addWidget(buildPanel(), 1);
    return body;
}

QWidget *BillsProfile::buildHeader()
{
    auto *strip = new TopRoundedPanel(Colour::brand, 14);
    strip->setObjectName(QStringLiteral("billsProfileHeader"));
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(20, 12, 16, 10);
    row->addWidget(styledLabel(tr("Biller Profile"), TextSize::largeTitle, QFont::Bold, Colour::onAccent), 1,
                   Qt::AlignVCenter);

    auto *right = new QVBoxLayout;
    right->setSpacing(2);
    m_total = styledLabel(QString(), TextSize::body, QFont::Bold, Colour::onAccent);
    m_total->setObjectName(QStringLiteral("billersTotal"));
    m_total->setAlignment(Qt::AlignRight);
    // The label must exist before this call. It fills in the number stored earlier, so the strip
    // already has a total while the fetch is still under way.
    refreshTotal();
    right->addWidget(m_total, 0, Qt::AlignRight);

    auto *add = new QToolButton;
    add->setObjectName(QStringLiteral("addAction"));
    add->setText(tr("Add"));
    add->setAccessibleName(tr("Add"));
    add->setIcon(Icons::icon(Icons::Kind::Add, Colour::onAccent));
    add->setIconSize(QSize(18, 18));
    add->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    add->setCursor(Qt::PointingHandCursor);
    add->setFocusPolicy(Qt::StrongFocus);
    setLook(add, "stripButton");
    connect(add, &QToolButton::clicked, this,
            [this] { Navigator::of(this)->push(Destinations::build(Destination::Catalogue, m_client)); });
    right->addWidget(add, 0, Qt::AlignRight);
    row->addLayout(right);
    return strip;
}

// The order choice is built before m_list is created, so nothing run while building it may count
// on the list being there.
QWidget *BillsProfile::buildPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("billsProfilePanel"));
    setGround(panel, Colour::surface);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(16, 12, 16, 8);
    layout->setSpacing(8);
    auto *heading = new QHBoxLayout;
    heading->setContentsMargins(0, 0, 0, 0);
    heading->addWidget(styledLabel(tr("My Billers"), TextSize::title, QFont::DemiBold, Colour::text));
    heading->addStretch(1);
    heading->addWidget(buildOrderChoice());
    layout->addLayout(heading);

    auto *titles = new QHBoxLayout;
    titles->setSpacing(0);
    titles->setContentsMargins(0, 0, 0, 0);
    auto title = [](const QString &text, int width, Qt::Alignment align) {
        QLabel *label = styledLabel(text, TextSize::footnote, QFont::DemiBold, Colour::text);
        label->setAlignment(align | Qt::AlignVCenter);
        // Over its column, a longer title takes a second line rather than being cut.
        label->setWordWrap(true);
        return fixedCell(label, width);
    };
    titles->addWidget(title(tr("Biller"), billerWidth, Qt::AlignLeft));
    titles->addWidget(title(tr("Category"), categoryWidth, Qt::AlignLeft));
    titles->addWidget(title(tr("Next Due"), nextDueWidth, Qt::AlignHCenter));
    // Pay and the bin have no titles, so their room is left blank: 10 + 40 + 10 + 20 = 80 pixels.
    // With the titled 180 + 180 + 140 that makes 580, the same sum as the cells and gaps in
    // buildRow. A column added or widened there has to be matched here.
    titles->addSpacing(gapWidth + payWidth + gapWidth + deleteWidth);
    titles->addStretch();
    layout->addLayout(titles);

    m_area = new FetchArea(tr("Unable to load biller profile. Try Again!"));
    m_area->setObjectName(QStringLiteral("billersArea"));
    layout->addWidget(m_area, 1);
    // Made now, shown when the fetch ends: so Tab reaches the rows before "Add Biller".
    m_list = new LazyList(
        rowHeight, [this](int index) { return buildRow(index); }, panel);
    // The list is a child of the panel but in no layout yet. Left unhidden, it would appear with
    // the panel, lying over the panel's top left corner until the fetch ended.
    m_list->hide();

    auto *addBiller = textButton(tr("Add Biller"), TextSize::body);
    addBiller->setObjectName(QStringLiteral("addBillerButton"));
    connect(addBiller, &QPushButton::clicked, this,
            [this] { Navigator::of(this)->push(Destinations::build(Destination::Catalogue, m_client)); });
    layout->addWidget(addBiller, 0, Qt::AlignHCenter);
    return panel;
}

// The order the user chose last, here or in an earlier run; a new choice is kept at once and
// re-sorts the billers already shown, without a fetch.
QWidget *BillsProfile::buildOrderChoice()
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    QLabel *label = styledLabel(tr("Sort by"), TextSize::subhead, QFont::Normal, Colour::secondaryText);
    row->addWidget(label);

    m_order = new DropDownField;
    m_order->setObjectName(QStringLiteral("billOrder"));
    m_order->setAccessibleName(tr("Sort billers by"));
    m_order->addItem(tr("Order added"), int(BillOrder::Received));
    m_order->addItem(tr("Due date"), int(BillOrder::DueDate));
    m_order->addItem(tr("Name"), int(BillOrder::Name));
    // Looks the stored order up by the value kept with each item, so the items can be rearranged
    // or renamed without changing what a stored choice means.
    m_order->setCurrentIndex(m_order->findData(int(DesktopPreferences::billOrder())));
    m_order->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    label->setBuddy(m_order);
    // Connected only after the items are in and the stored order is selected. A combo box makes
    // its first added item current by itself, and an earlier connection would have stored that as
    // the user's choice.
    connect(m_order, &QComboBox::currentIndexChanged, this,
            [this] { showInOrder(BillOrder(m_order->currentData().toInt())); });
    row->addWidget(m_order);
    return box;
}

// Sorts afresh from m_received rather than from m_shown, so the service's own order can be had
// back after a sort by date or name. The list goes back to its top here, since the rows that were
// in view may now be anywhere. Before the first answer m_received is empty and the list is simply
// reset to no rows.
void BillsProfile::showInOrder(BillOrder order)
{
    DesktopPreferences::setBillOrder(order);
    m_shown = inBillOrder(m_received, order);
    if (m_list) {
        m_list->reset(int(m_shown.size()));
        m_list->verticalScrollBar()->setValue(0);
    }
}

// Fills the one list made in buildPanel and returns it, rather than making a new one. The answer
// is assigned into m_received, so the pointer a pending delete holds to that member stays good,
// and its confirmation is applied to the newer list.
QWidget *BillsProfile::buildList(const QList<BillerRecord> &billers)
{
    m_received = billers;
    m_shown = inBillOrder(billers, DesktopPreferences::billOrder());
    m_list->setObjectName(QStringLiteral("billersList"));
    m_list->setAccessibleName(tr("My Billers"));
    m_list->reset(int(m_shown.size()));
    return m_list;
}

// The index must lie within m_shown, which holds as long as the list was last reset to that
// length. The row is built from the record as it is now and does not follow later changes; a reset
// builds it anew.
QWidget *BillsProfile::buildRow(int index)
{
    const BillerRecord &entry = m_shown.at(index);
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("billerRow"));
    row->setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QHBoxLayout(row);
    // Of the row height of 96 these margins take 12, leaving 84. The logo's 60 and the 4 below it
    // leave 20 for the biller's name, so a larger logo or name needs a larger rowHeight.
    layout->setContentsMargins(0, 6, 0, 6);
    layout->setSpacing(0);

    auto *biller = new QWidget;
    auto *billerColumn = new QVBoxLayout(biller);
    billerColumn->setContentsMargins(0, 0, 0, 0);
    billerColumn->setSpacing(4);
    auto *logo = new NetworkImage(m_client, entry.biller_logo_url, QSize(120, 60));
    logo->setObjectName(QStringLiteral("billerLogo"));
    logo->setFixedSize(120, 60);
    logo->setStretched(true);
    billerColumn->addWidget(logo);
    QLabel *name = styledLabel(entry.biller_name, TextSize::micro, QFont::Normal, Colour::text);
    name->setObjectName(QStringLiteral("billerName"));
    billerColumn->addWidget(name);
    billerColumn->addStretch();
    layout->addWidget(fixedCell(biller, billerWidth));

    QLabel *category = styledLabel(QString(), TextSize::caption, QFont::Normal, Colour::text);
    category->setObjectName(QStringLiteral("billerCategory"));
    // The label is created empty so that its own font can measure the text. The name is cut to 172
    // pixels, 8 less than the column, and the tool tip and accessible name carry it whole.
    category->setText(category->fontMetrics().elidedText(entry.biller_category, Qt::ElideRight, categoryWidth - 8));
    category->setToolTip(plainToolTip(entry.biller_category));
    category->setAccessibleName(entry.biller_category);
    layout->addWidget(fixedCell(category, categoryWidth));

    auto *due = new QToolButton;
    due->setObjectName(QStringLiteral("nextDue"));
    due->setCursor(Qt::PointingHandCursor);
    due->setFocusPolicy(Qt::StrongFocus);
    due->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The service's text for a biller without a due date, compared exactly. Such a biller gets a
    // calendar icon and an invitation to set the date in place of the day.
    const bool notSet = entry.next_due == QLatin1String("Not Set");
    const QString dueDay = readableDateText(entry.next_due);
    due->setText(notSet ? tr("Set Date") : dueDay);
    if (notSet)
        due->setIcon(Icons::icon(Icons::Kind::Calendar, Colour::link));
    due->setIconSize(QSize(18, 18));
    due->setAccessibleName(notSet ? tr("Set Date") : tr("Next due %1").arg(dueDay));
    due->setAccessibleDescription(entry.biller_name);
    due->setProperty("notSet", notSet);
    // The capture copies the record. The reference above points into m_shown, which a new sort or
    // fetch replaces, so a handler holding the reference could outlive what it refers to.
    connect(due, &QToolButton::clicked, this, [this, entry] { openEditor(entry); });
    auto *dueCell = new QWidget;
    auto *dueLayout = new QVBoxLayout(dueCell);
    dueLayout->setContentsMargins(0, 0, 0, 0);
    dueLayout->setSpacing(0);
    // This stretch and the one at the end keep the button and the words under it centred as one
    // block, and the button alone centred when there are no words.
    dueLayout->addStretch(1);
    dueLayout->addWidget(due, 0, Qt::AlignCenter);
    // How near the date is, in words under it: a date that cannot be read gets none.
    if (const std::optional<QDate> dueDate = entry.dueDate()) {
        // Nearness is counted from the day on which the row is built.
        const DueStatus status = DueStatus::of(*dueDate, QDate::currentDate());
        dueLayout->addWidget(dueWordsLabel(status), 0, Qt::AlignCenter);
    }
    dueLayout->addStretch(1);
    layout->addWidget(fixedCell(dueCell, nextDueWidth));
    layout->addSpacing(gapWidth);

    auto *pay = new QPushButton(tr("Pay"));
    pay->setObjectName(QStringLiteral("payButton"));
    pay->setFlat(true);
    pay->setCursor(Qt::PointingHandCursor);
    pay->setAccessibleDescription(entry.biller_name);
    connect(pay, &QPushButton::clicked, this, [this, entry] {
        Navigator::of(this)->push(
            Destinations::build(Destination::MakePayment, m_client, DestinationDetails::ofBiller(entry)));
    });
    layout->addWidget(fixedCell(pay, payWidth));
    layout->addSpacing(gapWidth);

    layout->addWidget(fixedCell(buildBin(entry), deleteWidth), 0, Qt::AlignVCenter);
    layout->addStretch();
    return row;
}

// The bin asks before it removes. While a biller's delete is under way its bin takes no clicks,
// in this row or in the row rebuilt for it.
QToolButton *BillsProfile::buildBin(const BillerRecord &entry)
{
    auto *bin = new QToolButton;
    bin->setObjectName(QStringLiteral("deleteButton"));
    bin->setIcon(Icons::icon(Icons::Kind::Delete, Colour::secondaryText));
    bin->setIconSize(QSize(15, 15));
    bin->setToolTip(tr("Delete"));
    bin->setAccessibleName(tr("Delete"));
    bin->setAccessibleDescription(entry.biller_name);
    bin->setAutoRaise(true);
    bin->setCursor(Qt::PointingHandCursor);
    bin->setFocusPolicy(Qt::StrongFocus);
    // Asked by the biller's id, not by row, so the answer is the same after a sort or a fetch has
    // moved the biller.
    bin->setEnabled(!m_removing.contains(entry.biller_id));
    connect(bin, &QToolButton::clicked, this, [this, entry] { askToRemove(entry); });
    return bin;
}

// The screen may be gone by the time the question is answered, hence the guarded pointer and a
// copy of the record. The answer is the position in the list of choices: 0 is Cancel, 1 is Remove,
// and anything but 1 leaves the biller alone.
void BillsProfile::askToRemove(const BillerRecord &entry)
{
    if (m_removing.contains(entry.biller_id))
        return;
    QPointer<BillsProfile> self(this);
    Dialogs::showChoice(
        this, tr("Remove %1 from your bill profile?").arg(entry.biller_name), {tr("Cancel"), tr("Remove")},
        [self, entry](int chosen) {
            if (self && chosen == 1)
                self->removeBiller(entry);
        },
        1);
}

// Checks again, because a delete of the same biller may have begun while the question was open.
// The id is put in m_removing before the reset, since buildBin reads the set as the rows are
// rebuilt.
void BillsProfile::removeBiller(const BillerRecord &entry)
{
    if (m_removing.contains(entry.biller_id))
        return;
    m_removing.insert(entry.biller_id);
    if (m_list)
        m_list->reset(int(m_shown.size())); // the row's bin shows that it takes no more clicks
    // The delete works on m_received, not on m_shown, which is only derived from it. With three
    // billers, a confirmation leaves two in m_received, stores 2, and the removed handler sets "2
    // Billers" and resets the list to two rows; then the handler below runs. After a failure
    // m_received is untouched and the row stays.
    m_deleteBillers->billDelete(m_client, QString::number(entry.biller_id), &m_received, entry)
        .onFinished(this, [this, entry](const AsyncResult<Unit> &result) {
            // The id must leave the set before the list is reset, or the rebuilt row would get a
            // disabled bin again. This reset matters most after a failure, when removed was not
            // emitted and nothing else would bring the bin back.
            m_removing.remove(entry.biller_id);
            if (m_list)
                m_list->reset(int(m_shown.size()));
            if (result.isFailed())
                ActionFeedback::showFailure(this, tr("Could not remove %1. Try again.").arg(entry.biller_name),
                                            result.error());
        });
}

// Shows the stored number, not the length of m_received, which is why it also works before any
// answer has come. Call it after the number has been stored, as the fetch and the delete both do.
void BillsProfile::refreshTotal()
{
    m_total->setText(AddBillers::billersTotal());
}

// The editor is given the details of this one record. What is changed there comes back into the
// list through the fetch made when this screen is uncovered.
void BillsProfile::openEditor(const BillerRecord &entry)
{
    Navigator::of(this)->push(
        Destinations::build(Destination::BillerDetails, m_client, DestinationDetails::ofBiller(entry)));
}
