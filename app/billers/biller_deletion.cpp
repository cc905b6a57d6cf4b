#include "billers/biller_deletion.h"

#include "core/failure_words.h"
#include "core/session_store.h"
#include "models/biller_details.h"

Task<Unit> BillerDeletion::billDelete(ServiceClient *client, const QString &billerId, QList<BillerRecord> *shown,
                                      const BillerRecord &entry)
{
    Task<Unit> done;
    deleteBiller(client, this, billerId).onFinished(this, [this, shown, entry, done](const AsyncResult<bool> &deleted) {
        if (deleted.isFailed())
            return done.fail(FailureWords::of(deleted.error()));
        if (!deleted.value())
            return done.fail(tr("The service did not confirm the removal."));
        // The list and the stored number change together with the redraw, so that no row is
        // ever built from a list shorter than the one the view was last told of.
        if (const qsizetype index = shown->indexOf(entry); index >= 0) {
            shown->removeAt(index);
            SessionStore::setNumberOfBillers(int(shown->size()));
            emit removed();
        }
        done.succeed({});
    });
    return done;
}
