#pragma once

#include "e2e_harness.h"

class CountBadge;
class Payments;

// Roads several end-to-end tests take, each as a user takes it. Each returns what it reached, or
// nullptr (with the reason logged) when the client did not get there.

// From the sign-in screen (waiting for it), signs in and waits for the payments screen.
Payments *signIn(ClientRun &run, const QString &email, const QString &password);
// The client of someone who registered and verified earlier: its store says so, so it opens at
// sign-in; signs in there and waits for the payments screen.
Payments *startSignedIn(ClientRun &run, const QString &email, const QString &password);
// Taps a destination of the bottom bar of the top screen ("Payments", "Orvo Wallet",
// "Bill Profile", "Calendar") and waits for the fresh screen of type `Screen` on top.
QWidget *tapBottomBar(ClientRun &run, const QString &destination, const char *screenClass);
// Taps "Back" on secondary pages until a main screen (one with the bottom bar) is on top.
QWidget *backToMainScreen(ClientRun &run);
// Opens the drawer from the top screen's menu button and taps one of its entries.
bool tapDrawerEntry(ClientRun &run, const QString &entry);
// The unread counter of the top screen's app bar ("messagesButton" or "notificationsButton").
CountBadge *appBarCounter(ClientRun &run, const QString &objectName);
// The text of the topmost dialog shown over the routes ("" when none).
QString dialogText(ClientRun &run);
// Closes the topmost dialog as a user does, with a tap outside it.
void dismissDialog(ClientRun &run);

// Fails the calling test function with a message when `what` is null.
#define E2E_REACHED(what)                                                                                              \
    QVERIFY2((what) != nullptr,                                                                                        \
             qPrintable(QStringLiteral("not reached: " #what "; screens: ") + run.topsSeen().join(" > ")))
