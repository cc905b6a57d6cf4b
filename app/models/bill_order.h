#pragma once

#include "core/desktop_preferences.h"
#include "models/billers.h"

#include <QList>

using BillOrder = DesktopPreferences::BillOrder;

// The bill profile in the order the user chose, sorted by the records' values and never by the
// texts shown for them:
// - Received: as the service listed them;
// - DueDate: by the day `next_due` names, so the overdue bills come first (the longest overdue
//   at the top), then the soonest; bills without a readable date ("Not Set", or a text that is
//   not a date) come last;
// - Name: by the biller's name as the user's language orders it, without regard to case.
// Ties go by name, then by due date (in that order for DueDate, the other way round for Name),
// and last by the service's order, so the same answer always lists the same way.
QList<BillerRecord> inBillOrder(QList<BillerRecord> billers, BillOrder order);
