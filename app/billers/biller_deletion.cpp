#include "billers/biller_deletion.h"

#include "models/biller_details.h"
#include "core/reply_reading.h"
#include "core/service_client.h"
#include "core/user_simple_preferences.h"

#include <QScopeGuard>

namespace {
Q_LOGGING_CATEGORY(lcDelete, "orvotally.billers")
}

Task<Unit> BillerDeletion::billDelete(ServiceClient *client, const QString &billerId, QList<MyBillers> *shown,
                                     const MyBillers &entry)
{
    Task<Unit> done;
    client->post(QStringLiteral("delete-biller/"), {{QStringLiteral("billId"), billerId}}, TokenRule::Stored)
        .onFinished(this, [this, shown, entry, done](const AsyncResult<ServiceReply> &reply) {
            const auto finish = qScopeGuard([done] { done.succeed({}); });
            const auto answer = readOneRecord<DeletedBiller>(reply);
            if (answer.isFailed()) {
                qCDebug(lcDelete) << "delete not confirmed:" << answer.error();
                return;
            }
            if (!answer.value() || answer.value()->verdict != QLatin1String("delete successful"))
                return;
            const qsizetype index = shown->indexOf(entry);
            if (index < 0)
                return;
            shown->removeAt(index);
            UserSimplePreferences::setNumberOfBillers(int(shown->size()));
            emit changed();
        });
    return done;
}
