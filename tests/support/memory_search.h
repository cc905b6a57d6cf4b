#pragma once

// Searches this process's whole readable memory for a secret, the way a debugger or a core dump
// would see it: every mapping listed in /proc/self/maps, read through /proc/self/mem.

#include <QByteArray>
#include <QStringList>

// The secret is given with every byte one higher than the real one, so that neither the test's
// constants nor the search's own variables hold a copy of it to be found. Gives where the secret
// was found: the mapping's name (or its address range for an anonymous one), once per copy.
QStringList placesHoldingSecret(const QByteArray &secretPlusOne);

// `text` as UTF-8 and as UTF-16 (the two forms a QByteArray and a QString keep it in), each byte
// one higher, ready for placesHoldingSecret.
QByteArray plusOneUtf8(const QString &text);
QByteArray plusOneUtf16(const QString &text);
