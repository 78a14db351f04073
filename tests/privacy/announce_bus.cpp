// SPDX-License-Identifier: GPL-3.0-or-later
// Announces a session bus on the X display as dbus-launch does for a bus it
// started: a window of its own holding the address in _DBUS_SESSION_BUS_ADDRESS
// owns the selection _DBUS_SESSION_BUS_SELECTION_<user>_<machine id>. Prints
// "announced" and keeps the announcement until it is ended. More than one
// argument are announced joined by NULs, as a hostile client may.
//
//   announce_bus ADDRESS [MORE...]

#include <pwd.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

xcb_atom_t Atom(xcb_connection_t* c, const std::string& name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, name.size(), name.c_str()), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: announce_bus ADDRESS [MORE...]\n");
    return 2;
  }
  std::string address = argv[1];
  for (int i = 2; i < argc; ++i) address += std::string(1, '\0') + argv[i];
  std::string machine;
  for (const char* file : {"/var/lib/dbus/machine-id", "/etc/machine-id"})
    if (std::ifstream in(file); in >> machine) break;
  const passwd* user = getpwuid(getuid());
  if (machine.empty() || !user) {
    std::fprintf(stderr, "announce_bus: no machine id or user name\n");
    return 1;
  }
  int screen_number = 0;
  xcb_connection_t* c = xcb_connect(nullptr, &screen_number);
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "announce_bus: no X display\n");
    return 1;
  }
  xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int i = 0; i < screen_number; ++i) xcb_screen_next(&screen);
  const xcb_window_t window = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen.data->root, -20, -20, 10, 10, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, Atom(c, "_DBUS_SESSION_BUS_ADDRESS"),
                      XCB_ATOM_STRING, 8, address.size(), address.data());
  const std::string selection =
      std::string("_DBUS_SESSION_BUS_SELECTION_") + user->pw_name + "_" + machine;
  xcb_set_selection_owner(c, window, Atom(c, selection), XCB_CURRENT_TIME);
  xcb_get_input_focus_reply_t* sync = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
  std::free(sync);
  std::printf("announced\n");
  std::fflush(stdout);
  while (xcb_generic_event_t* event = xcb_wait_for_event(c)) std::free(event);
  xcb_disconnect(c);
  return 0;
}
