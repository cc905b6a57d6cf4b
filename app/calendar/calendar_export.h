#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QAbstractButton;
class QWidget;
class ServiceClient;

// "Export to calendar...": the user's due dates as an iCalendar file for the calendar they
// already use. A click asks where to save, then (the button busy meanwhile) loads the due dates
// with their frequencies, writes the file and says how it went: a snack bar for the saved file
// or for nothing to export, the failure dialog for a load or a save that failed (the user clicks
// again to retry). Cancelling the save dialog, or the question whether to replace a file, does
// nothing.
class CalendarExport : public QObject {
    Q_OBJECT
public:
    static constexpr const char *defaultFileName = "orvotally-due-dates.ics";

    // Makes the button export when clicked, for as long as the button lives.
    static CalendarExport *attach(QAbstractButton *button, ServiceClient *client);

    CalendarExport(QAbstractButton *button, ServiceClient *client);

    // What a click does; ignored while an export is under way.
    void start();

signals:
    // The export ended: saved, nothing to export, or failed (after its message was shown).
    void finished();

private:
    void load(const QString &path);
    void end();

    QAbstractButton *m_button;
    ServiceClient *m_client;
    bool m_running = false;
};
