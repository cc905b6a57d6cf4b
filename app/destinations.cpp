/*
 * Keeps a process-wide table from destination to builder function, and stamps each screen it
 * builds with its destination as a dynamic property. isFor() reads that stamp back, which lets
 * goBackOrOpen() recognise the screen beneath the current one and pop to it rather than build
 * another.
 */
#include "destinations.h"

#include "toolkit/navigator.h"

#include <QHash>
#include <QWidget>

namespace {

constexpr const char *kDestinationProperty = "destination";

QHash<Destination, Destinations::Builder> &table()
{
    // Created on first use, so add() works even when called while other static objects are still
    // being initialised.
    static QHash<Destination, Destinations::Builder> builders;
    return builders;
}

} // namespace

DestinationDetails DestinationDetails::ofBiller(const BillerRecord &biller)
{
    DestinationDetails details;
    details.billerId = biller.biller_id;
    details.billerName = biller.biller_name;
    details.billerLogoUrl = biller.biller_logo_url;
    details.serviceIndustry = biller.biller_category;
    details.billingAccountNumber = biller.billing_account_number;
    return details;
}

DestinationDetails DestinationDetails::ofEmail(const QString &email)
{
    DestinationDetails details;
    details.email = email;
    return details;
}

namespace Destinations {

void add(Destination where, Builder build)
{
    table().insert(where, std::move(build));
}

QWidget *build(Destination where, ServiceClient *client, const DestinationDetails &details)
{
    // Unlike operator[], value() adds nothing to the table for a missing key and yields an empty
    // function, which is tested below.
    const Builder builder = table().value(where);
    Q_ASSERT_X(builder, "Destinations::build", "no screen was added for this destination");
    if (!builder)
        return nullptr;
    QWidget *screen = builder(client, details);
    screen->setProperty(kDestinationProperty, int(where));
    return screen;
}

bool isFor(const QWidget *screen, Destination where)
{
    return screen && screen->property(kDestinationProperty) == QVariant(int(where));
}

void goBackOrOpen(QWidget *from, Destination where, ServiceClient *client)
{
    Navigator *navigator = Navigator::of(from);
    if (!navigator)
        return;
    if (isFor(navigator->beneath(from), where))
        navigator->pop();
    else
        navigator->push(build(where, client));
}

} // namespace Destinations
