#pragma once

#include <QString>

// The bill a payment is for, as the payer entered it: the make payment screen fills in the biller
// and the payer, the amount popup adds the amount as typed, and the checkouts send it on. Fill it
// with designated initializers, so that every text lands in the field it names.
struct BillBeingPaid {
    QString billerId;
    QString billerName;
    QString billingAccountNumber;
    QString firstName;
    QString lastName;
    QString amount;
};
