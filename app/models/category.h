#pragma once

#include "models/billers.h"

#include <QList>
#include <QString>

class QObject;
class ServiceClient;

// One category of the catalogue with its billers. Only `category_billers` changes after reading:
// a search or an addition replaces it with what the service answers.
struct Category {
    QString category_name;
    QString category_id;
    QList<Billers> category_billers;

    bool operator==(const Category &) const = default;
};

// Reads a 200 answer's body, a JSON array of categories, as it streams past (core/json_stream.h);
// a body that is not JSON, or a category or biller that breaks the reading rules, fails.
AsyncResult<QList<Category>> readCategories(const QByteArray &body);

// Only the billers of the category at `position` change, to those of the answer's first category;
// the list and its order stay. An empty answer, or a position outside the catalogue, changes nothing.
void replaceBillers(QList<Category> &catalogue, int position, const QList<Category> &answer);

// GET add-biller/: the catalogue. A call not sent for want of a token gives an empty list; another
// status fails with the words for it, as do a transport failure and an answer that cannot be read.
Task<QList<Category>> getBillerCatalogue(ServiceClient *client);

// POST add-single-biller/ with the category and the biller, bound to `context`. A 200 answer that
// is JSON means the service took the biller: the stored number of billers goes up by one, whatever
// else the answer holds, and the task finishes with the answer's categories (replaceBillers). A
// call not sent gives an empty list; another status, a transport failure, a body that is not JSON
// or not a list of categories fail the task.
Task<QList<Category>> getCategoryBillers(ServiceClient *client, QObject *context, const QString &categoryId,
                                         const QString &billerId);

// POST search-biller/ with the category and the search word, bound to `context`: the answer's
// categories (replaceBillers). A call not sent gives an empty list; another status, a transport
// failure or an unreadable answer fail the task.
Task<QList<Category>> searchBillers(ServiceClient *client, QObject *context, const QString &categoryId,
                                    const QString &searchWord);
