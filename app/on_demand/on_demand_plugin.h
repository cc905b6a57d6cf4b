#pragma once

#include "platform/link_receiver.h"

#include <QObject>

// The plug-in the client loads on first use (OnDemand): the bank link's listener. Built on its own as
// liborvotally-parts.so, and linked into the tests and benchmarks (app/linked_parts.cpp). It may use nothing of the
// program but headers: it is linked with
// --no-undefined, so a call into the program's own code fails the build.
class OnDemandPlugin : public QObject, public LinkReceiverMaker {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.orvotally.OnDemandParts/1")
    Q_INTERFACES(LinkReceiverMaker)
public:
    using QObject::QObject;

    LinkReceiver *makeLinkReceiver(QObject *parent) override;
};
