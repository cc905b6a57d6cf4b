#pragma once

#include "models/payment_history.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QAbstractButton;
class QWidget;

// "Export CSV...": the payments the history page shows (after its filters) as a CSV file
// (HistoryCsv). A click asks where to save, then, the button busy meanwhile, writes the file whole
// (saveAtomically) away from the window's thread, so a long history does not freeze the page, and
// says how it went: a snack bar naming the saved file, or the failure dialog with what to do (the
// user clicks again to retry). Cancelling the save dialog, or the question whether to replace a
// file, does nothing; a list with nothing in it says so instead of saving an empty file.
class HistoryExport : public QObject {
    Q_OBJECT
public:
    // The payments to save, asked for at the click: what the list shows then.
    using ShownPayments = std::function<QList<PaymentHistory>()>;

    static constexpr const char *defaultFileName = "orvotally-payments.csv";

    // Makes the button export when clicked, for as long as the button lives.
    static HistoryExport *attach(QAbstractButton *button, ShownPayments shown);

    HistoryExport(QAbstractButton *button, ShownPayments shown);

    // What a click does; ignored while an export is under way.
    void start();

signals:
    // The export ended: saved, or failed after its message was shown.
    void finished();

private:
    void save(const QList<PaymentHistory> &payments, const QString &path);
    void end();

    QAbstractButton *m_button;
    ShownPayments m_shown;
    bool m_running = false;
};
