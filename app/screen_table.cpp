/*
 * Pairs each destination with a small function that makes its page, so that code can ask for a
 * screen by its Destination value without including the page's header. Filling the table builds no
 * page: a page is made when its function is called, with the client and the details handed over at
 * that moment. Most pages need the client alone, a few also read the details, and some need
 * neither.
 */
#include "screen_table.h"

#include "accounts/login_page.h"
#include "accounts/manage_profile.h"
#include "accounts/register_page.h"
#include "accounts/registration_successful.h"
#include "billers/add_billers.h"
#include "billers/bills_profile.h"
#include "billers/edit_biller.h"
#include "calendar/calendar_bills.h"
#include "destinations.h"
#include "help/faqs.h"
#include "help/how_it_works.h"
#include "history/payment_history_page.h"
#include "payments/make_payment.h"
#include "payments/orvo_wallet.h"
#include "payments/payments.h"
#include "payments/proceed_to_plaid.h"
#include "settings/settings_page.h"
#include "shell/coming_soon.h"
#include "shell/introduction_pager.h"
#include "shell/log_out_splash.h"

// The lambdas capture nothing, so the table holds on to no client and no page. Each call returns a
// new page without a parent, which the caller has to place or delete.
void fillDestinations()
{
    using D = Destination;
    using Details = DestinationDetails;
    Destinations::add(D::Introduction, [](ServiceClient *c, const Details &) { return new IntroductionPager(c); });
    Destinations::add(D::SignIn, [](ServiceClient *c, const Details &) { return new LoginPage(c); });
    Destinations::add(D::Registration, [](ServiceClient *c, const Details &) { return new RegisterPage(c); });
    // One of the three entries that read the details: whoever opens this screen has to fill in the
    // e-mail address.
    Destinations::add(D::VerificationWait,
                      [](ServiceClient *c, const Details &d) { return new RegistrationSuccessful(d.email, c); });
    Destinations::add(D::Payments, [](ServiceClient *c, const Details &) { return new Payments(c); });
    Destinations::add(D::Wallet, [](ServiceClient *c, const Details &) { return new OrvoWallet(c); });
    Destinations::add(D::BillProfile, [](ServiceClient *c, const Details &) { return new BillsProfile(c); });
    Destinations::add(D::Calendar, [](ServiceClient *c, const Details &) { return new CalendarBills(c); });
    Destinations::add(D::Catalogue, [](ServiceClient *c, const Details &) { return new AddBillers(c); });
    // The id comes before the name here, while MakePayment below takes the client first and the
    // name before the id.
    Destinations::add(D::BillerDetails,
                      [](ServiceClient *c, const Details &d) { return new EditBiller(d.billerId, d.billerName, c); });
    // The page is built from these five fields alone, so a caller starting from a biller record
    // has to copy each of them into the details.
    Destinations::add(D::MakePayment, [](ServiceClient *c, const Details &d) {
        return new MakePayment(c, d.billerName, d.billerId, d.billerLogoUrl, d.serviceIndustry, d.billingAccountNumber);
    });
    Destinations::add(D::Profile, [](ServiceClient *c, const Details &) { return new ManageProfile(c); });
    // This page takes no client, so the parameter is left unnamed, as it is for the other pages
    // built without one.
    Destinations::add(D::Faqs, [](ServiceClient *, const Details &) { return new Faqs; });
    Destinations::add(D::HowItWorks, [](ServiceClient *, const Details &) { return new HowItWorks; });
    Destinations::add(D::Support, [](ServiceClient *, const Details &) { return new Support; });
    Destinations::add(D::LogOut, [](ServiceClient *c, const Details &) { return new LogOutSplash(c); });
    Destinations::add(D::BankLinking, [](ServiceClient *c, const Details &) { return new ProceedToPlaid(c); });
    Destinations::add(D::Settings, [](ServiceClient *, const Details &) { return new SettingsPage; });
    Destinations::add(D::PaymentHistory, [](ServiceClient *c, const Details &) { return new PaymentHistoryPage(c); });
    Destinations::add(D::ComingSoon, [](ServiceClient *, const Details &) { return new ComingSoon; });
}
