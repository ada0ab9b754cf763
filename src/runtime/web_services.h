#pragma once
// The platform services as a browser page offers them, put in place of the desktop's on a host:
//  - share: the screenshot is written into the player's folder as on the desktop, then offered to the
//    player as a download (a page has no clipboard path to give);
//  - network: a page reports no connection, so the connectivity ping never starts;
//  - reminders: kept as on the desktop, and shown by the browser when the player has allowed the page's
//    notifications and the page is hidden when one is due.
#include "runtime/host.h"

namespace qv::runtime {

void UseWebServices(Host& host);

}  // namespace qv::runtime
