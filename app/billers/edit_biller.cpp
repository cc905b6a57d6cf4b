/*
 * Lets the user edit one biller's payment details and post them to the service. The constructor
 * sets up a fetch area; when the details arrive, buildForm() keeps them and builds the rows from
 * them. Each control writes a change into record() as it is made, so save() gathers nothing from
 * the widgets: it runs the two checks and posts the record. A successful save and the back button
 * both push a newly built bill profile.
 */
#include "billers/edit_biller.h"

#include "billers/date_picker_dialog.h"
#include "core/failure_words.h"
#include "core/iso_date.h"
#include "core/readable.h"
#include "destinations.h"
#include "toolkit/action_feedback.h"
#include "toolkit/app_style.h"
#include "toolkit/counted_field.h"
#include "toolkit/enter_submits.h"
#include "toolkit/fetch_area.h"
#include "toolkit/field_message.h"
#include "toolkit/icons.h"
#include "toolkit/navigator.h"
#include "toolkit/rounded_panel.h"
#include "toolkit/secondary_page.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"
#include "toolkit/toast.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Compared with the stored due date, so it must stay untranslated.
const QString notSet = QStringLiteral("Not Set");

// The frequencies as the service stores them; each is shown in the language of the screen.
constexpr const char *frequencies[] = {
    QT_TRANSLATE_NOOP("EditBiller", "Monthly"),        QT_TRANSLATE_NOOP("EditBiller", "Every 2 Months"),
    QT_TRANSLATE_NOOP("EditBiller", "Every 3 Months"), QT_TRANSLATE_NOOP("EditBiller", "Every 4 Months"),
    QT_TRANSLATE_NOOP("EditBiller", "Every 6 Months"), QT_TRANSLATE_NOOP("EditBiller", "Every 12 Months")};

QLabel *fieldLabel(const QString &text)
{
    return styledLabel(text, TextSize::body, QFont::DemiBold, Colour::text);
}

// A check box drawn as a 20-pixel box: ticked, it is filled in the link's blue with a white mark.
class FilledCheckBox : public QCheckBox {
public:
    // Leaves 2 pixels around the 20-pixel box.
    QSize sizeHint() const override { return {24, 24}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // The whole widget takes the click, since the box is painted here and need not stand where the
    // style would put its own.
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Centred in whatever size the layout gives: in 24 by 24 the box runs from 2 to 22.
        const QRectF box = QRectF(0, 0, 20, 20).translated(QRectF(rect()).center() - QPointF(10, 10));
        painter.setPen(QPen(hasFocus() ? Theme::focusRing() : Theme::edge(), hasFocus() ? 2 : 1));
        painter.setBrush(isChecked() ? Theme::link() : Theme::surface());
        // The half-pixel inset keeps a 1-pixel edge wholly inside the box.
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        if (isChecked())
            Icons::paint(&painter, Icons::Kind::Check, Theme::onAccent(), box.adjusted(2, 2, -2, -2));
    }
};

} // namespace

EditBiller::EditBiller(qint64 biller_id, const QString &biller_name, ServiceClient *client, QWidget *parent)
    : QWidget(parent), m_billerId(biller_id), m_client(client)
{
    setObjectName(QStringLiteral("EditBiller"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *page = new SecondaryPage(QString());
    page->setBackHandled(true);
    connect(page, &SecondaryPage::backRequested, this,
            [this] { Navigator::of(this)->push(Destinations::build(Destination::BillProfile, m_client)); });
    QLabel *name = styledLabel(biller_name, TextSize::largeTitle, QFont::DemiBold, Colour::onAccent);
    name->setObjectName(QStringLiteral("billerName"));
    name->setContentsMargins(8, 0, 0, 0);
    page->header()->addWidget(name);
    layout->addWidget(page);

    m_area = new FetchArea(tr("Unable to load biller details!"));
    m_area->setObjectName(QStringLiteral("detailsArea"));
    page->body()->addWidget(m_area, 1);
    // The first function starts the request, the second turns its answer into the widget to show.
    // The biller's id and the client are captured by value, so the request does not depend on the
    // constructor's arguments.
    m_area->follow([client, biller_id] { return getBillerPaymentDetails(client, biller_id); },
                   [this](const BillerDetailsList &details) -> QWidget * {
                       // A request can succeed and still bring no details. There is then no record
                       // for the form to edit, so a message stands in its place.
                       if (details.isEmpty()) {
                           QLabel *none = styledLabel(tr("The details of this biller could not be loaded."),
                                                      TextSize::body, QFont::Normal, Colour::text);
                           none->setObjectName(QStringLiteral("noDetails"));
                           none->setAlignment(Qt::AlignCenter);
                           return none;
                       }
                       return buildForm(details);
                   });
}

// Built once, in the order of `frequencies`. The combo box is filled in that same order, so a
// position found here is also the position there.
const QStringList &EditBiller::frequencyChoices()
{
    static const QStringList choices = [] {
        QStringList stored;
        for (const char *frequency : frequencies)
            stored << QString::fromLatin1(frequency);
        return stored;
    }();
    return choices;
}

QDate EditBiller::firstSelectableDate(QDate today)
{
    // Whole years, whatever the day: with today anywhere in 2030 the calendar runs from 1 January
    // 2025 to 1 January 2035. The upper end is the first day of its year, not the last.
    return QDate(today.year() - 5, 1, 1);
}

QDate EditBiller::lastSelectableDate(QDate today)
{
    return QDate(today.year() + 5, 1, 1);
}

QDate EditBiller::initialPickerDate(const QString &dueDate, QDate today)
{
    // "Not Set", or a date the picker cannot show, opens it on today instead.
    const QDate date = isoDay(dueDate).value_or(today);
    // Only text that is not a date falls back to today; a real date outside the range opens the
    // picker at the nearer end.
    return qBound(firstSelectableDate(today), date, lastSelectableDate(today));
}

QWidget *EditBiller::buildForm(const BillerDetailsList &details)
{
    // Kept before any row is built, because the rows take their starting values from record().
    m_details = details;
    auto *card = new RoundedPanel(Colour::surface, 12);
    card->setObjectName(QStringLiteral("detailsForm"));
    auto *form = new QVBoxLayout(card);
    form->setContentsMargins(24, 20, 24, 20);
    form->setSpacing(8);
    form->addWidget(fieldLabel(tr("Bill Due On: ")));
    // Has to come before the next line, since buildDueDate() is what creates m_dateMessage.
    form->addWidget(buildDueDate());
    form->addWidget(m_dateMessage);
    form->addSpacing(8);
    form->addWidget(fieldLabel(tr("Billing Account Number:")));
    form->addWidget(buildAccountField());
    form->addSpacing(8);
    form->addWidget(fieldLabel(tr("Billing Frequency:")));
    form->addWidget(buildFrequency());
    form->addSpacing(8);
    form->addWidget(
        buildCheckRow(tr("Activate Automatic Payments for this Bill: "), &BillerPaymentsDetails::automatic_payments));
    form->addWidget(
        buildCheckRow(tr("Send Me Email Reminders for this Bill: "), &BillerPaymentsDetails::send_email_reminder));
    form->addSpacing(12);

    auto *save = new QPushButton(tr("Save"));
    save->setObjectName(QStringLiteral("saveButton"));
    save->setCursor(Qt::PointingHandCursor);
    save->setMinimumWidth(140);
    setLook(save, "filledButton");
    connect(save, &QPushButton::clicked, this, &EditBiller::save);
    form->addWidget(save, 0, Qt::AlignHCenter);
    // Enter in a field presses Save itself, so a save under way (Save disabled) takes no second one.
    submitOnEnter({card->findChild<QLineEdit *>(QStringLiteral("accountField")),
                   card->findChild<QComboBox *>(QStringLiteral("frequencyField"))},
                  save, [save] { save->click(); });

    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(card);
    // Takes up the spare height, so the card keeps its own height at the top.
    column->addStretch();
    return holder;
}

QWidget *EditBiller::buildDueDate()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    m_dueDate = new QToolButton;
    m_dueDate->setObjectName(QStringLiteral("dueDateText"));
    m_dueDate->setCursor(Qt::PointingHandCursor);
    m_dueDate->setFocusPolicy(Qt::StrongFocus);
    // Needs m_dueDate to exist already, as does the message below, which is tied to that button.
    showDueDate();
    m_dateMessage = new FieldMessage(m_dueDate, TextSize::footnote, Colour::danger);
    m_dateMessage->setObjectName(QStringLiteral("dateWarning"));
    // The check reads the record each time it runs, so it sees a date picked after the form was
    // built.
    m_dateMessage->setCheck(
        [this] { return record().next_due_date == notSet ? tr("You have not selected a date!") : QString(); });
    auto *icon = new QToolButton;
    icon->setObjectName(QStringLiteral("calendarIcon"));
    icon->setIcon(Icons::icon(Icons::Kind::Calendar, Colour::link));
    icon->setIconSize(QSize(24, 24));
    icon->setAutoRaise(true);
    icon->setCursor(Qt::PointingHandCursor);
    icon->setFocusPolicy(Qt::StrongFocus);
    icon->setToolTip(tr("Choose the due date"));
    icon->setAccessibleName(tr("Choose the due date"));
    // The date and the icon open the same calendar, each at the date the record holds at the
    // moment of the click.
    for (QToolButton *button : {m_dueDate, icon})
        connect(button, &QToolButton::clicked, this, [this] { myCalendar(record().next_due_date); });
    layout->addWidget(m_dueDate);
    layout->addWidget(icon);
    layout->addStretch();
    return row;
}

void EditBiller::showDueDate()
{
    const QString day = readableDateText(record().next_due_date);
    m_dueDate->setText(day);
    // The spoken name carries the caption as well, because the button's own text is just the day.
    m_dueDate->setAccessibleName(tr("Bill Due On: %1").arg(day));
}

void EditBiller::myCalendar(const QString &dueDate)
{
    const QDate today = QDate::currentDate();
    // The dialog lives above every route, not inside this screen.
    QPointer<EditBiller> self(this);
    DatePickerDialog::show(this, initialPickerDate(dueDate, today), firstSelectableDate(today),
                           lastSelectableDate(today), [self](QDate picked) {
                               if (!self)
                                   return;
                               // Stored as ISO text, the form initialPickerDate() reads when the
                               // calendar is opened again. The record changes first because
                               // showDueDate() takes its text from there.
                               self->record().next_due_date = isoDayText(picked);
                               self->showDueDate();
                               self->m_dateMessage->dismiss();
                           });
}

QWidget *EditBiller::buildAccountField()
{
    m_account = new CountedField(accountMaxLength, tr("Billing Account Number"));
    m_account->setMaximumWidth(420);
    // Filling the field from code does not send textEdited, so the record is written only when the
    // user types.
    m_account->setText(record().billing_account_number);
    m_account->setCheck([this](const QString &text) {
        return text.isEmpty() ? tr("Enter Billing Account Number for this Bill!") : QString();
    });
    QLineEdit *field = m_account->edit();
    field->setObjectName(QStringLiteral("accountField"));
    setLook(field, "underlinedField");
    m_account->counter()->setObjectName(QStringLiteral("accountCounter"));
    m_account->messageLine()->setObjectName(QStringLiteral("accountWarning"));

    // The warning goes as soon as a number is typed.
    connect(field, &QLineEdit::textEdited, this, [this](const QString &text) {
        record().billing_account_number = text;
        m_account->dismissMessage();
    });
    return m_account;
}

QWidget *EditBiller::buildFrequency()
{
    // Each item shows the translated frequency and carries the stored English one as its data; the
    // service therefore gets the same value in any language.
    auto *combo = new QComboBox;
    combo->setObjectName(QStringLiteral("frequencyField"));
    combo->setAccessibleName(tr("Billing Frequency"));
    for (const char *frequency : frequencies)
        combo->addItem(tr(frequency), QString::fromLatin1(frequency));
    combo->setMinimumWidth(220);
    combo->setFont(pixelFont(TextSize::body));
    combo->setMaximumWidth(420);
    // -1 when the stored value is not among the choices. Setting that index selects nothing, and
    // the placeholder text shows instead.
    const int stored = int(frequencyChoices().indexOf(record().billing_frequency));
    // A stored value outside the choices is shown as it is until the user picks one of them.
    combo->setPlaceholderText(record().billing_frequency);
    combo->setCurrentIndex(stored);
    // `activated` comes only from the user's choice, so building the form never overwrites an
    // unlisted stored value.
    connect(combo, &QComboBox::activated, this, [this, combo](int index) {
        if (index >= 0)
            record().billing_frequency = combo->itemData(index).toString();
    });
    return combo;
}

// `field` says which of the record's flags this row edits, so one function serves both the
// automatic payments and the email reminder.
QWidget *EditBiller::buildCheckRow(const QString &title, bool BillerPaymentsDetails::*field)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel *label = styledLabel(title, TextSize::body, QFont::Normal, Colour::text);
    auto *box = new FilledCheckBox;
    box->setAccessibleName(title.trimmed());
    box->setCursor(Qt::PointingHandCursor);
    label->setBuddy(box);
    box->setChecked(record().*field);
    // Connected after the box has its starting state, so setting that state writes nothing back.
    connect(box, &QCheckBox::toggled, this, [this, field](bool on) { record().*field = on; });
    layout->addWidget(label);
    layout->addWidget(box);
    layout->addStretch();
    return row;
}

void EditBiller::save()
{
    if (m_details.isEmpty())
        return;
    // Both checks run before either result is tested, so that a missing date and a missing account
    // number are shown together. Joined in one && expression, the first failure would hide the
    // second.
    const bool dateGiven = m_dateMessage->validate();
    const bool accountGiven = m_account->validate();
    if (!dateGiven || !accountGiven)
        return;
    auto *button = findChild<QPushButton *>(QStringLiteral("saveButton"));
    // The button stays busy until the answer arrives, which keeps a second save from starting
    // meanwhile.
    ActionFeedback::setBusy(button, true, tr("Saving..."));
    postBillerPaymentDetails(m_client, m_billerId, record())
        .onFinished(this, [this, button](const AsyncResult<std::optional<PostBiller>> &answer) {
            // Released first, whatever the outcome, so that a failed save can be tried again.
            ActionFeedback::setBusy(button, false, {});
            // Three things must hold: the request finished, its reply held a result, and that
            // result's status is exactly "Ok". The order matters, as the value is looked into only
            // once it is known to be there.
            const bool saved = answer.isDone() && answer.value() && answer.value()->actionStatus == QLatin1String("Ok");
            if (!saved) {
                // The form keeps what was typed, for another try.
                const QString reason =
                    answer.isFailed() ? FailureWords::of(answer.error()) : tr("The service did not take the details.");
                ActionFeedback::showFailure(this, tr("Could not save. Try again."), reason);
                return;
            }
            Toast::show(this, tr("Saved"), 2500); // long enough to be read over the profile
            Navigator::of(this)->push(Destinations::build(Destination::BillProfile, m_client));
        });
}
