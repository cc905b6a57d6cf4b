#pragma once

#include <QString>

// The only Stripe operation the client makes: it hands over the publishable key at start.
// Cards are charged by the service, never from here, so nothing in the client reads the key back.
// The key is never logged.
namespace Stripe {

void setPublishableKey(const QString &key);

} // namespace Stripe
