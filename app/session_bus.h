// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The session bus on X11, found without starting one. Where no bus is
// named in the environment or kept in the user's runtime folder, libdbus
// "autolaunches" one for the display (dbus-launch), which writes
// ~/.dbus/session-bus/<machine>-<display> and leaves a daemon running. The
// program never does that: it takes the bus such a launch already announced
// on the display (where a screen reader's accessibility bus is then found),
// or goes without.

#include <string>

namespace contabrio::app {

// The address of the session bus started for the user `user` on the
// machine `machine` (its D-Bus machine id) that the X display `display`
// announces (the selection and property dbus-launch sets); empty when
// there is none or no display.
std::string AnnouncedSessionBus(const char* display, const std::string& user,
                                const std::string& machine);

// Made before the toolkit starts: where libdbus would start a session bus,
// names in the environment the bus the display announces, or one that
// cannot be reached.
class NoSessionBusLaunch {
 public:
  NoSessionBusLaunch();
  // Once the application object exists: has the toolkit look for the
  // session bus (it keeps that first answer for the program's life) and
  // takes the unreachable address out of the environment the program's
  // children get. An address found on the display stays.
  void ToolkitConnected();

 private:
  bool restore_ = false;
};

}  // namespace contabrio::app
