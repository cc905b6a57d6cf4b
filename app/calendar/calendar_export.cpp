/*
 * Turns a button click into a calendar file on disk: start() asks for a path, load() fetches the
 * bills, builds the file's bytes and saves them, and end() releases the button. m_running is held
 * from the click until the dialog is cancelled or end() runs, so a click in between is dropped.
 * Each outcome of load() calls end() first, then shows its message, then emits finished(). A
 * cancelled dialog emits nothing.
 */
#include "calendar/calendar_export.h"

#include "core/desktop_preferences.h"
#include "core/failure_words.h"
#include "models/due_bills.h"
#include "platform/calendar_file.h"
#include "toolkit/action_feedback.h"
#include "toolkit/save_file_dialog.h"
#include "toolkit/toast.h"

#include <QAbstractButton>
#include <QFileInfo>

namespace {

constexpr int kToastMs = 4000;

QList<CalendarDueDate> fileEntries(const QList<DueBill> &bills)
{
    QList<CalendarDueDate> entries;
    entries.reserve(bills.size());
    for (const DueBill &bill : bills)
        entries.append({bill.biller_id, bill.biller_name, bill.next_due, bill.billing_frequency});
    return entries;
}

} // namespace

CalendarExport *CalendarExport::attach(QAbstractButton *button, ServiceClient *client)
{
    // The button is the parent, so Qt deletes the exporter with it and the caller need not keep
    // the returned pointer.
    auto *exporter = new CalendarExport(button, client);
    connect(button, &QAbstractButton::clicked, exporter, &CalendarExport::start);
    return exporter;
}

CalendarExport::CalendarExport(QAbstractButton *button, ServiceClient *client)
    : QObject(button), m_button(button), m_client(client)
{
}

void CalendarExport::start()
{
    if (m_running)
        return;
    // Set before the dialog is asked for, so that a second click cannot open another one while the
    // first waits for a path.
    m_running = true;
    SaveFileDialog::ask(m_button, tr("Export due dates"), QString::fromLatin1(defaultFileName),
                        tr("iCalendar files (*.ics)"), [this](const QString &path) {
                            if (path.isEmpty()) {
                                m_running = false;
                                return;
                            }
                            // The button turns busy only once a path is chosen, which is why the
                            // cancel branch above clears the flag itself instead of calling end().
                            ActionFeedback::setBusyKeepingFocus(m_button->window(), m_button, true, tr("Exporting..."));
                            load(path);
                        });
}

void CalendarExport::load(const QString &path)
{
    getDueBills(m_client, this).onFinished(this, [this, path](const AsyncResult<QList<DueBill>> &bills) {
        const QString what = tr("Could not export your due dates.");
        if (bills.isFailed()) {
            end();
            ActionFeedback::showFailure(m_button, what, FailureWords::of(bills.error()));
            emit finished();
            return;
        }
        // The file's alarms follow the reminders: none while they are off.
        const std::optional<int> alarmDaysAhead =
            DesktopPreferences::remindersOn() ? std::optional(DesktopPreferences::reminderDaysAhead()) : std::nullopt;
        // The bytes are built before the path is touched: with no events the save below is
        // skipped, and a file already there keeps its contents.
        const CalendarFile::Written file = CalendarFile::write(fileEntries(bills.value()), alarmDaysAhead);
        if (file.events == 0) {
            end();
            Toast::show(m_button, tr("No due dates to export. Set a due date on a biller first."), kToastMs);
            emit finished();
            return;
        }
        const AsyncResult<Unit> saved = CalendarFile::save(path, file.bytes);
        end();
        if (saved.isFailed()) {
            ActionFeedback::showFailure(m_button, what, saved.error());
        } else {
            // Only a path that was really written to is remembered.
            SaveFileDialog::remember(path);
            const QString name = QFileInfo(path).fileName();
            Toast::show(m_button,
                        file.events == 1 ? tr("Saved 1 due date to %1").arg(name)
                                         : tr("Saved %1 due dates to %2").arg(file.events).arg(name),
                        kToastMs);
        }
        emit finished();
    });
}

void CalendarExport::end()
{
    m_running = false;
    ActionFeedback::setBusyKeepingFocus(m_button->window(), m_button, false, {});
}
