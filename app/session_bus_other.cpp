// SPDX-License-Identifier: GPL-3.0-or-later
// The session bus where no libdbus can start one behind the program's back
// (Windows, macOS, a Qt without D-Bus): nothing to find and nothing to stop.

#include "app/session_bus.h"

namespace contabrio::app {

std::string AnnouncedSessionBus(const char*, const std::string&, const std::string&) { return {}; }

NoSessionBusLaunch::NoSessionBusLaunch() = default;

void NoSessionBusLaunch::ToolkitConnected() {}

}  // namespace contabrio::app
