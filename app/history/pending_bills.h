#pragma once

#include <QString>

class InfoCard;
class ServiceClient;

// The overview's "Pending Bills": the bills of the profile that are overdue or due within a week
// (BillsDue, the tray's rule too).
namespace PendingBills {

// "None", "1 bill", "3 bills".
QString words(int count);

// Fills `card` (which reads "..." until then) from the bill profile, or with "Not available" when
// the profile cannot be read; its View opens the bill profile.
void follow(InfoCard *card, ServiceClient *client);

} // namespace PendingBills
