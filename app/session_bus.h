// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The session bus on X11, found without starting one. Where no bus is
// named in the environment or kept in the user's runtime folder, libdbus
// "autolaunches" one for the display (dbus-launch), which writes
// ~/.dbus/session-bus/<machine>-<display> and leaves a daemon running. The
// program never does that: it takes the bus such a launch already announced
// on the display (where a screen reader's accessibility bus is then found),
// or goes without.
//
// Any client of the display can set what the display announces, so an
// announced address is taken only where it is a bus of the user's own: one
// local socket by its path, of this user, that answers at once (see
// `UsableBus`). Anything else (a program to run, a network address, an
// address list, a launch) leaves the program without that bus.

#include <string>

namespace contabrio::app {

// The address of the session bus started for the user `user` on the
// machine `machine` (its D-Bus machine id) that the X display `display`
// announces (the selection and property dbus-launch sets); empty when
// there is none or no display.
std::string AnnouncedSessionBus(const char* display, const std::string& user,
                                const std::string& machine);

// The address to hand to libdbus for an address `announced` on the
// display: `unix:path=` (with the bus's `guid=` at most) of an existing
// socket, not a link, owned by this user, that answers a first
// authentication line within `answer_ms`; rebuilt from the path, so nothing
// else of what was announced passes. Empty for anything else.
std::string UsableBus(const std::string& announced, int answer_ms = 1000);

// Made before the toolkit starts: where libdbus would start a session bus,
// names in the environment the bus the display announces, or one that
// cannot be reached.
class NoSessionBusLaunch {
 public:
  NoSessionBusLaunch();
  // Once the application object exists: has the toolkit look for the
  // session bus (it keeps that first answer for the program's life) and
  // takes the unreachable address out of the environment the program's
  // children get. An address found on the display stays. Then connects
  // the toolkit's accessibility bridge, before it connects itself, to the
  // screen reader's bus the display announces (the root window's
  // AT_SPI_BUS, which the bridge would take whole) where `UsableBus` takes
  // it, else to the one the session bus hands out, else to none.
  void ToolkitConnected();

 private:
  static void NameTheAccessibilityBus();
  bool restore_ = false;
};

}  // namespace contabrio::app
