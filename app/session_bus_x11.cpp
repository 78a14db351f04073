// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session_bus.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <QDBusConnection>

#include <cstdlib>
#include <fstream>
#include <memory>

namespace contabrio::app {
namespace {

// libdbus refuses an address of an unknown kind before trying anything.
constexpr const char* kNoBus = "disabled:";

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Where libdbus looks when the environment names no bus.
bool UserBusSocket() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  struct stat bus {};
  return stat((std::string(runtime) + "/bus").c_str(), &bus) == 0 && S_ISSOCK(bus.st_mode) &&
         bus.st_uid == getuid();
}

// The machine id as libdbus reads it.
std::string MachineId() {
  for (const char* file : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
    std::ifstream in(file);
    std::string id;
    if (in >> id && !id.empty()) return id;
  }
  return {};
}

std::string UserName() {
  const passwd* user = getpwuid(getuid());
  return user && user->pw_name ? user->pw_name : "";
}

xcb_atom_t ExistingAtom(xcb_connection_t* c, const std::string& name) {
  Reply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, name.size(), name.c_str()), nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::string StringProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
  if (window == XCB_WINDOW_NONE || property == XCB_ATOM_NONE) return {};
  Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_STRING, 0, 4096),
                             nullptr),
      &std::free);
  if (!reply || reply->format != 8 || reply->bytes_after != 0) return {};
  const auto* text = static_cast<const char*>(xcb_get_property_value(reply.get()));
  std::string value(text, xcb_get_property_value_length(reply.get()));
  return value.substr(0, value.find('\0'));
}

}  // namespace

std::string AnnouncedSessionBus(const char* display, const std::string& user,
                                const std::string& machine) {
  if (!display || !*display || user.empty() || machine.empty()) return {};
  std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> c(xcb_connect(display, nullptr),
                                                                 &xcb_disconnect);
  if (xcb_connection_has_error(c.get())) return {};
  const xcb_atom_t selection =
      ExistingAtom(c.get(), "_DBUS_SESSION_BUS_SELECTION_" + user + "_" + machine);
  if (selection == XCB_ATOM_NONE) return {};
  Reply<xcb_get_selection_owner_reply_t> owner(
      xcb_get_selection_owner_reply(c.get(), xcb_get_selection_owner(c.get(), selection), nullptr),
      &std::free);
  if (!owner) return {};
  return StringProperty(c.get(), owner->owner, ExistingAtom(c.get(), "_DBUS_SESSION_BUS_ADDRESS"));
}

NoSessionBusLaunch::NoSessionBusLaunch() {
  // libdbus starts a bus only for an X display, and only when neither the
  // environment nor the runtime folder names one.
  if (Set("DBUS_SESSION_BUS_ADDRESS") || UserBusSocket() || !Set("DISPLAY")) return;
  const std::string announced =
      AnnouncedSessionBus(std::getenv("DISPLAY"), UserName(), MachineId());
  // The announced bus is the one dbus-launch would hand back; children
  // keep it. The unreachable one is for the toolkit alone.
  restore_ = announced.empty();
  setenv("DBUS_SESSION_BUS_ADDRESS", restore_ ? kNoBus : announced.c_str(), 1);
}

void NoSessionBusLaunch::ToolkitConnected() {
  if (!restore_) return;
  QDBusConnection::sessionBus();
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  restore_ = false;
}

}  // namespace contabrio::app
