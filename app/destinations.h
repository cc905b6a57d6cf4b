#pragma once

#include "models/billers.h"

#include <QString>

#include <functional>

class QWidget;
class ServiceClient;

// The places a screen can send the user. A screen that leads somewhere asks this table for the
// next screen instead of including it, so screens know one another only by these names; the
// table is filled once, by fillDestinations() (app/screen_table.h), at the start of the client
// and of every screen test.
enum class Destination {
    Introduction, // the pages that introduce the service, with "Get Started"
    SignIn,
    Registration,
    VerificationWait, // registered, waiting for the e-mail address to be verified
    Payments,
    Wallet,
    BillProfile,
    Calendar,
    Catalogue,     // the billers to add to the bill profile
    BillerDetails, // the editor of one biller's payment details
    MakePayment,
    Profile,
    Faqs,
    HowItWorks,
    Support,
    LogOut,
    BankLinking,
    Settings,       // the desktop client's own choices (reminders, tray, start at login)
    PaymentHistory, // every payment, fetched afresh (from a receipt or an unknown outcome)
    ComingSoon,     // the last: a new place goes above it
};

// What a destination is opened with besides the service client: the biller for MakePayment and
// BillerDetails, the address for VerificationWait. The others take nothing from it.
struct DestinationDetails {
    qint64 billerId = 0;
    QString billerName;
    QString billerLogoUrl;
    QString serviceIndustry;
    QString billingAccountNumber;
    QString email;

    // The biller of a bill profile row (its category is the service industry).
    static DestinationDetails ofBiller(const BillerRecord &biller);
    static DestinationDetails ofEmail(const QString &email);
};

namespace Destinations {

using Builder = std::function<QWidget *(ServiceClient *client, const DestinationDetails &details)>;

// Says how to build the screen for `where`; a later call for the same place replaces the first.
void add(Destination where, Builder build);

// A new screen for `where`, marked with it (isFor). Asking for a place no one added is a
// programming error: it stops a debug build, and gives nullptr in a release build.
QWidget *build(Destination where, ServiceClient *client, const DestinationDetails &details = {});

// Whether `screen` was built for `where` by this table.
bool isFor(const QWidget *screen, Destination where);

// Shows the screen for `where` over `from`: back to it when it lies right beneath `from` (so that
// moving between two screens, as between sign-in and registration, never stacks up copies), else
// a new one.
void goBackOrOpen(QWidget *from, Destination where, ServiceClient *client);

} // namespace Destinations
