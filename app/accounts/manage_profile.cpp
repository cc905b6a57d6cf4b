/*
 * Loads the user's profile into an editable form and sends the changes back. The constructor lays
 * out the fixed upper part and gives the fetch area a loader and buildForm(), which creates the
 * fields that save() reads later, so save() depends on a form having been built. save() validates
 * and sends, and saved() sorts the reply into failure messages or a success message that closes
 * the page once dismissed. m_profile carries the chosen time zone from the list to save().
 */
#include "accounts/manage_profile.h"

#include "core/failure_words.h"
#include "core/reply_reading.h"
#include "core/session_store.h"
#include "toolkit/action_feedback.h"
#include "toolkit/buttons.h"
#include "toolkit/counted_field.h"
#include "toolkit/dialogs.h"
#include "toolkit/fetch_area.h"
#include "toolkit/icons.h"
#include "toolkit/navigator.h"
#include "toolkit/rounded_panel.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString notSaved()
{
    // A free function has no tr() of its own, so the class's translation context is named by hand.
    return QCoreApplication::translate("ManageProfile", "Error updating profile. Please try again!");
}

QLabel *fieldLabel(const QString &text)
{
    return styledLabel(text, TextSize::body, QFont::Medium, Colour::text);
}

} // namespace

ManageProfile::ManageProfile(ServiceClient *client, QWidget *parent)
    : SecondaryPage(tr("Manage Your Profile"), parent), m_client(client),
      m_area(new FetchArea(tr("Unable to load your profile!")))
{
    setObjectName(QStringLiteral("ManageProfile"));
    auto *account = new IconLabel(Icons::Kind::Account, Colour::link, 96);
    body()->addWidget(account);
    auto *email =
        styledLabel(SessionStore::getUserEmail().value_or(QString()), TextSize::body, QFont::Normal, Colour::text);
    email->setObjectName(QStringLiteral("profileEmail"));
    email->setAlignment(Qt::AlignCenter);
    body()->addWidget(email);
    auto *heading = styledLabel(tr("Edit Profile"), TextSize::title, QFont::DemiBold, Colour::text);
    heading->setAlignment(Qt::AlignCenter);
    body()->addWidget(heading);

    m_area->setObjectName(QStringLiteral("profileFormArea"));
    m_area->setMinimumHeight(120);
    body()->addWidget(m_area, 0, Qt::AlignHCenter);
    body()->addStretch();
    // The builder gets an optional and has to cope with a reply that holds no profile.
    m_area->follow([this] { return getProfile(m_client, this); },
                   [this](const std::optional<ProfileData> &profile) { return buildForm(profile); });
}

QString ManageProfile::mobileNumberOf(const QString &phone)
{
    // Drops the plus sign and then one digit, the country code: "+12025550123" becomes
    // "12025550123" and then "2025550123". It relies on a country code of exactly one digit being
    // there. An empty phone stays empty.
    QString digits = phone;
    digits.remove(QLatin1Char('+'));
    return digits.mid(1);
}

QWidget *ManageProfile::buildForm(const std::optional<ProfileData> &profile)
{
    // Kept beyond the building of the form, because the time zone list writes into it and save()
    // sends from it.
    m_profile = profile;
    m_mobileNumber = profile ? mobileNumberOf(profile->phone) : QString();

    auto *card = new RoundedPanel(Colour::surface, 10);
    card->setObjectName(QStringLiteral("profileForm"));
    card->setFixedWidth(480);
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(8);

    layout->addWidget(fieldLabel(tr("Mobile Number:")));
    auto *phoneRow = new QHBoxLayout;
    phoneRow->setSpacing(10);
    auto *flag = new QLabel;
    flag->setPixmap(QPixmap(QStringLiteral(":/assets/images/us-flag.png"))
                        .scaled(32, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    flag->setAccessibleName(tr("United States"));
    phoneRow->addWidget(flag, 0, Qt::AlignTop | Qt::AlignLeft);
    phoneRow->itemAt(0)->widget()->setContentsMargins(0, 7, 0, 0);
    auto *code = styledLabel(QStringLiteral("+1"), TextSize::body, QFont::Bold, Colour::text);
    code->setContentsMargins(0, 6, 0, 0);
    phoneRow->addWidget(code, 0, Qt::AlignTop);
    m_phone = new CountedField(phoneLength, tr("Mobile Number"));
    m_phone->setObjectName(QStringLiteral("phoneField"));
    m_phone->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
    m_phone->setText(m_mobileNumber);
    // Only the lengths are checked; the service judges the characters.
    m_phone->setCheck([](const QString &text) {
        return text.size() == phoneLength ? QString() : tr("Enter a valid mobile number!");
    });
    phoneRow->addWidget(m_phone, 1);
    layout->addLayout(phoneRow);

    layout->addWidget(fieldLabel(tr("Zip Code:")));
    m_zip = new CountedField(zipLength, tr("Zip Code"));
    m_zip->setObjectName(QStringLiteral("zipField"));
    m_zip->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
    m_zip->setText(profile ? profile->zip_code : QString());
    m_zip->setCheck(
        [](const QString &text) { return text.size() == zipLength ? QString() : tr("Enter a valid Zip Code!"); });
    layout->addWidget(m_zip);

    layout->addWidget(fieldLabel(tr("Time Zone:")));
    m_timeZone = new QComboBox;
    m_timeZone->setObjectName(QStringLiteral("timeZoneList"));
    m_timeZone->setAccessibleName(tr("Time Zone"));
    m_timeZone->setFont(pixelFont(TextSize::body));
    m_timeZone->setMinimumHeight(36);
    m_timeZone->view()->setTextElideMode(Qt::ElideRight);
    // Without a profile the first zone is preselected, which requires that TimeZones::all() is not
    // empty.
    fillTimeZones(profile ? profile->time_zone : TimeZones::all().first().value);
    layout->addWidget(m_timeZone);
    layout->addSpacing(12);

    m_save = pillButton(tr("Save"), Colour::brand);
    m_save->setObjectName(QStringLiteral("saveButton"));
    m_save->setMinimumWidth(160);
    m_save->setAutoDefault(true);
    layout->addWidget(m_save, 0, Qt::AlignHCenter);

    connect(m_save, &QPushButton::clicked, this, &ManageProfile::save);
    // Connected after fillTimeZones() on purpose: a combo box makes its first added item current,
    // so an earlier connection would write the list's first entry into m_profile while the list is
    // being filled.
    connect(m_timeZone, &QComboBox::currentIndexChanged, this, [this] {
        if (m_profile)
            m_profile->time_zone = m_timeZone->currentData().toString();
    });
    return card;
}

void ManageProfile::fillTimeZones(const QString &current)
{
    for (const TimeZones &zone : TimeZones::all())
        m_timeZone->addItem(zone.display, zone.value);
    // Looks for the stored value, not the display text; -1 means the list has no such value.
    int index = m_timeZone->findData(current);
    if (index < 0) {
        // A zone the list does not know is shown in words ("Atlantic_Time" reads "Atlantic Time")
        // and kept as it came until the user picks another, rather than being replaced unseen by
        // the first entry on save.
        m_timeZone->addItem(QString(current).replace(QLatin1Char('_'), QLatin1Char(' ')), current);
        index = m_timeZone->count() - 1;
    }
    m_timeZone->setCurrentIndex(index);
}

void ManageProfile::setSaving(bool saving)
{
    m_saving = saving;
    // A disabled button hands the keyboard focus on to the next control; the page holds it
    // meanwhile and gives it back, so that Enter presses "Save" again afterwards.
    if (saving && m_save->hasFocus())
        setFocus(Qt::OtherFocusReason);
    // Has to come after the focus check above, since once the button is disabled it no longer has
    // the focus to be noticed.
    ActionFeedback::setBusy(m_save, saving, tr("Saving..."));
    // The focus goes back only if the page still holds it; a user who has moved to another field
    // meanwhile stays there.
    if (!saving && hasFocus())
        m_save->setFocus(Qt::OtherFocusReason);
}

void ManageProfile::save()
{
    // Keeps a second request from starting while one is outstanding.
    if (m_saving)
        return;
    // Both checks run before either result is tested, so that two wrong fields both show their
    // messages at once. Joined in one condition, a failed phone check would skip the zip check.
    const bool phoneValid = m_phone->validate();
    const bool zipValid = m_zip->validate();
    // m_profile is dereferenced below, so nothing is sent without one.
    if (!phoneValid || !zipValid || !m_profile)
        return;
    setSaving(true);
    // Puts back the code that mobileNumberOf() took off: "2025550123" is sent as "+12025550123".
    m_mobileNumber = QStringLiteral("+1") + m_phone->text();
    saveProfile(m_client, m_mobileNumber, m_profile->time_zone, m_zip->text())
        .onFinished(this, [this](const AsyncResult<ServiceReply> &reply) { saved(reply); });
}

// The tests go from the outside in: the request itself, the reply's status, the reading of its
// body, then the verdict in it. Each failure leaves the page open with what was typed, ready for
// another try.
void ManageProfile::saved(const AsyncResult<ServiceReply> &reply)
{
    // Done before any test, so that the early returns below also leave the button usable.
    setSaving(false);
    if (reply.isFailed()) {
        ActionFeedback::showFailure(this, notSaved(), FailureWords::of(reply.error()));
        return;
    }
    if (!reply.value().ok()) {
        Dialogs::showMessage(this, Icons::Kind::Close, Colour::danger, notSaved());
        return;
    }
    // This can fail, succeed without a record, or give a record, so the optional is tested before
    // its verdict is read.
    const auto answer = readOneRecord<PostProfile>(reply);
    if (answer.isFailed()) {
        ActionFeedback::showFailure(this, notSaved(), FailureWords::of(answer.error()));
        return;
    }
    // Read, but not the "ok" of a saved profile: the service did not save it.
    if (!answer.value() || answer.value()->verdict != QLatin1String("ok")) {
        Dialogs::showMessage(this, Icons::Kind::Close, Colour::danger, notSaved());
        return;
    }
    ModalLayer *dialog =
        Dialogs::showMessage(this, Icons::Kind::CheckCircle, Colour::success, tr("Profile Updated Successfully!"));
    // The page closes when the message is dismissed rather than at once, so that the user sees the
    // confirmation first.
    connect(dialog, &ModalLayer::dismissed, this, [this] {
        Navigator *navigator = Navigator::of(this);
        // If another route has come on top by then, pop() would remove that one instead of this
        // page.
        if (navigator && navigator->top() == this)
            navigator->pop();
    });
}
