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
// again to retry). Cancelling the save dialog does nothing.
class CalendarExport : public QObject {
    Q_OBJECT
public:
    // Asks where to save: the chosen path, or "" when the user cancels. The arguments are those of
    // QFileDialog::getSaveFileName.
    using SaveDialog = std::function<QString(QWidget *parent, const QString &caption, const QString &suggestedPath,
                                             const QString &filter)>;

    static constexpr const char *defaultFileName = "orvotally-due-dates.ics";

    // Makes the button export when clicked, for as long as the button lives.
    static CalendarExport *attach(QAbstractButton *button, ServiceClient *client);

    CalendarExport(QAbstractButton *button, ServiceClient *client);

    // What a click does; ignored while an export is under way.
    void start();

    // Lets a test answer the save dialog instead of the user; removed when it goes.
    class TestDialog {
    public:
        explicit TestDialog(SaveDialog dialog);
        ~TestDialog();
        TestDialog(const TestDialog &) = delete;
        TestDialog &operator=(const TestDialog &) = delete;
    };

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
