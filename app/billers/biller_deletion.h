#pragma once

#include "models/billers.h"
#include "toolkit/observable_value.h"

#include <QList>

class ServiceClient;

// The bill profile's holder: it owns the delete and tells the screen's total and list to redraw
// after a delete that the service confirmed. It holds no value of its own.
class BillerDeletion : public ObservableValue {
    Q_OBJECT
public:
    using ObservableValue::ObservableValue;

    // Posts the delete of `entry`. Only on "delete successful" does the entry leave `shown` (which
    // must outlive this holder), the stored number become the list's new length, and the
    // listeners redraw; a confirmation for an entry that has already left the list changes
    // nothing. A refusal, another status or no answer changes nothing and fails the task with the
    // words for what went wrong, for the screen to say.
    Task<Unit> billDelete(ServiceClient *client, const QString &billerId, QList<BillerRecord> *shown,
                          const BillerRecord &entry);
};
