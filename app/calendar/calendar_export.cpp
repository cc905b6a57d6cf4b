#include "calendar/calendar_export.h"

#include "core/desktop_preferences.h"
#include "core/failure_words.h"
#include "models/due_bills.h"
#include "platform/calendar_file.h"
#include "toolkit/action_feedback.h"
#include "toolkit/snack_bar.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

constexpr int kSnackBarMs = 4000;

CalendarExport::SaveDialog &testDialog()
{
    static CalendarExport::SaveDialog dialog;
    return dialog;
}

// The folder last saved to in this run, so the next export starts where the last one went.
QString &lastFolder()
{
    static QString folder;
    return folder;
}

QString askWhereToSave(QWidget *parent)
{
    QString folder = lastFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    const QString suggested = QDir(folder).filePath(QString::fromLatin1(CalendarExport::defaultFileName));
    const QString caption = QObject::tr("Export due dates");
    const QString filter = QObject::tr("iCalendar files (*.ics)");
    if (testDialog())
        return testDialog()(parent, caption, suggested, filter);
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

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
    m_running = true;
    QString path = askWhereToSave(m_button->window());
    if (path.isEmpty()) {
        m_running = false;
        return;
    }
    // Neither the portal nor every dialog adds the suffix the filter names.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".ics");
    ActionFeedback::setBusyKeepingFocus(m_button->window(), m_button, true, tr("Exporting..."));
    load(path);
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
        const CalendarFile::Written file =
            CalendarFile::write(fileEntries(bills.value()), DesktopPreferences::reminderDaysAhead());
        if (file.events == 0) {
            end();
            SnackBar::show(m_button, tr("No due dates to export. Set a due date on a biller first."), kSnackBarMs);
            emit finished();
            return;
        }
        const AsyncResult<Unit> saved = CalendarFile::save(path, file.bytes);
        end();
        if (saved.isFailed()) {
            ActionFeedback::showFailure(m_button, what, saved.error());
        } else {
            lastFolder() = QFileInfo(path).absolutePath();
            const QString name = QFileInfo(path).fileName();
            SnackBar::show(m_button,
                           file.events == 1 ? tr("Saved 1 due date to %1").arg(name)
                                            : tr("Saved %1 due dates to %2").arg(file.events).arg(name),
                           kSnackBarMs);
        }
        emit finished();
    });
}

void CalendarExport::end()
{
    m_running = false;
    ActionFeedback::setBusyKeepingFocus(m_button->window(), m_button, false, {});
}

CalendarExport::TestDialog::TestDialog(SaveDialog dialog)
{
    testDialog() = std::move(dialog);
}

CalendarExport::TestDialog::~TestDialog()
{
    testDialog() = {};
}
