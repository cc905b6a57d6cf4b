/*
 * Keeps one process-wide key, empty until set; each call replaces it.
 */
#include "platform/stripe.h"

namespace {
QString &storedKey()
{
    static QString key;
    return key;
}
} // namespace

namespace Stripe {

void setPublishableKey(const QString &key)
{
    storedKey() = key;
}

} // namespace Stripe
