/*
 * Supplies the FAQ page's text as a list of small maps, built on the first call and shared by
 * later ones. The macros around the strings only mark them for the translation tools and leave the
 * English in place; translation happens when the page passes that English to tr(). The English
 * text is therefore the lookup key: changing even one character here loses its existing
 * translation until the translation files are updated to match.
 */
#include "help/faqs_contents.h"

#include <QCoreApplication>

namespace {

// Packs one question and its answer into a map. The text is decoded from UTF-8 here and encoded to
// UTF-8 again by the page for its lookup, so characters outside ASCII survive the round trip and
// still match the translation key.
QMap<QString, QString> entry(const char *question, const char *answer)
{
    // The page reads these keys with QMap::value(), which gives an empty string for a key that is
    // not there, so renaming one on this side alone would produce blank cards and no error.
    return {{QStringLiteral("question"), QString::fromUtf8(question)},
            {QStringLiteral("answer"), QString::fromUtf8(answer)}};
}

} // namespace

const QList<QMap<QString, QString>> &frequently_asked_questions()
{
    // List order is page order: the page numbers its widgets from it, so the first entry becomes
    // faqQuestion0 and faqAnswer0 and is the one open at the start. Inserting an entry shifts the
    // numbers of those after it. Adjacent literals are joined into one string with nothing between
    // them, so each piece needs its own space at the break.
    static const QList<QMap<QString, QString>> entries{
        entry(
            QT_TRANSLATE_NOOP("Faqs", "How Does Orvotally Work?"),
            QT_TRANSLATE_NOOP(
                "Faqs",
                "Orvotally aims to make it easier and more convenient for consumers to pay their bills through a "
                "single "
                "account. Users can create their account on Orvotally, add billers to their profile, set the due dates "
                "and billing cycle for every bill and pay all their bills from the app.")),
        entry(
            QT_TRANSLATE_NOOP("Faqs", "Why Should I Use Orvotally Instead of Paying Directly on My Biller's Website?"),
            QT_TRANSLATE_NOOP(
                "Faqs",
                "Paying your bills using Orvotally allows you to view all your bills and make payments from one place. "
                "It's hectic to log on to every biller's website to make payments. Also, some billers don't support "
                "e-payments on their platforms as they are yet to go paperless. With Orvotally, you get to pay all "
                "your "
                "bills with a click of a button. How convenient!")),
        entry(QT_TRANSLATE_NOOP("Faqs", "Which Payment Methods Are Available on Orvotally?"),
              QT_TRANSLATE_NOOP(
                  "Faqs",
                  "There are 6 payment methods available for you. You can choose to pay with your bank account, credit "
                  "card, debit card, Orvo Wallet, Apple Pay and Google Pay.")),
        entry(QT_TRANSLATE_NOOP("Faqs", "What is Orvo Wallet?"),
              QT_TRANSLATE_NOOP(
                  "Faqs",
                  "Orvo Wallet is our app-based digital wallet that allows you to make payments quickly without using "
                  "your "
                  "credit card or bank. You just have to top up funds to your Orvo Wallet. Payments made through Orvo "
                  "Wallet are processed on the same day.")),
        entry(
            QT_TRANSLATE_NOOP("Faqs", "How Does Orvotally Deliver Payments to Billers?"),
            QT_TRANSLATE_NOOP(
                "Faqs",
                "Once you make payments, Orvotally will deliver them to your biller through direct deposit, bank bill "
                "payment or through a check.")),
        entry(QT_TRANSLATE_NOOP("Faqs", "How Much Does it Cost to Use Orvotally?"),
              QT_TRANSLATE_NOOP("Faqs", "Orvotally charges payment fees. The charges depend on the payment method a "
                                        "user chooses, the urgency of "
                                        "the bill and whether the said biller is enrolled on Orvotally.")),
        entry(QT_TRANSLATE_NOOP("Faqs", "What is the Default Payment Completion Duration?"),
              QT_TRANSLATE_NOOP("Faqs", "Payments made through credit card, debit card, Apple Pay and Google Pay take "
                                        "1 business day to process, "
                                        "after which they are sent to the respective biller. For bank payments, it "
                                        "takes up to 3 business days to "
                                        "process the payments before they are sent to the respective billers. Payments "
                                        "made from Orvo Wallet are "
                                        "processed on the same day and sent on the same day.")),
        entry(QT_TRANSLATE_NOOP("Faqs", "Does Orvotally Keep My Information Secure?"),
              QT_TRANSLATE_NOOP("Faqs", "We have put in place security measures to keep all your information safe and "
                                        "secure. We use end-to-end "
                                        "SSL encryption to protect your data from unauthorized access.")),
    };
    return entries;
}
