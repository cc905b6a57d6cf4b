#include "billers/biller_deletion.h"

#include "core/user_simple_preferences.h"
#include "models/biller_details.h"

#include <QScopeGuard>

Task<Unit> BillerDeletion::billDelete(ServiceClient *client, const QString &billerId, QList<MyBillers> *shown,
                                      const MyBillers &entry)
{
    Task<Unit> done;
    deleteBiller(client, this, billerId).onFinished(this, [this, shown, entry, done](const AsyncResult<bool> &deleted) {
        const auto finish = qScopeGuard([done] { done.succeed({}); });
        if (deleted.isFailed() || !deleted.value())
            return;
        // The list and the stored number change together with the redraw, so that no row is
        // ever built from a list shorter than the one the view was last told of.
        const qsizetype index = shown->indexOf(entry);
        if (index < 0)
            return;
        shown->removeAt(index);
        UserSimplePreferences::setNumberOfBillers(int(shown->size()));
        emit changed();
    });
    return done;
}
