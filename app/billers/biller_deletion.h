#pragma once

#include "models/billers.h"

#include <QList>
#include <QObject>

class ServiceClient;

// The bill profile's deletes: each posted, and told (removed) once the service confirmed it, so
// that the screen's total and list redraw.
class BillerDeletion : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Posts the delete of `entry`. Only on "delete successful" does the entry leave `shown` (which
    // must outlive this holder), the stored number become the list's new length, and the
    // screen hears removed(); a confirmation for an entry that has already left the list changes
    // nothing. A refusal, another status or no answer changes nothing and fails the task with the
    // words for what went wrong, for the screen to say.
    Task<Unit> billDelete(ServiceClient *client, const QString &billerId, QList<BillerRecord> *shown,
                          const BillerRecord &entry);

signals:
    void removed();
};
