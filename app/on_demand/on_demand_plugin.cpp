/*
 * Gives the client its link receiver, built under the caller's parent.
 */
#include "on_demand/on_demand_plugin.h"

#include "on_demand/link_redirect_receiver.h"

LinkReceiver *OnDemandPlugin::makeLinkReceiver(QObject *parent)
{
    return new LinkRedirectReceiver(parent);
}
