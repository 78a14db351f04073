// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session_bus.h"

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string_view>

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
  // Whole, NULs included: libdbus would stop at the first, and take what
  // comes before it alone.
  const auto* text = static_cast<const char*>(xcb_get_property_value(reply.get()));
  return std::string(text, xcb_get_property_value_length(reply.get()));
}

// The bytes D-Bus addresses carry as they are; any other is %-escaped.
bool PlainAddressByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::strchr("-_/.\\*", c) != nullptr;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A value of an address unescaped, as libdbus reads it; none where it is
// not escaped as an address must be.
std::optional<std::string> Unescaped(const std::string& value) {
  std::string plain;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (PlainAddressByte(value[i])) {
      plain += value[i];
    } else if (value[i] == '%' && i + 2 < value.size() && HexDigit(value[i + 1]) >= 0 &&
               HexDigit(value[i + 2]) >= 0) {
      plain += static_cast<char>(HexDigit(value[i + 1]) * 16 + HexDigit(value[i + 2]));
      i += 2;
    } else {
      return std::nullopt;
    }
  }
  return plain;
}

std::string Escaped(const std::string& plain) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string value;
  for (const char c : plain) {
    if (PlainAddressByte(c)) {
      value += c;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      value += '%';
      value += kHex[byte >> 4];
      value += kHex[byte & 15];
    }
  }
  return value;
}

// The socket at `path` takes a connection and answers a first line of the
// bus's authentication within `answer_ms`: a bus that never answers would
// hold libdbus, and the program's start, for its whole timeout.
bool Answers(const std::string& path, int answer_ms) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(answer_ms);
  const auto wait = [&](short events) {
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            deadline - std::chrono::steady_clock::now())
                            .count();
      if (left <= 0) return false;
      pollfd p{fd, events, 0};
      const int ready = poll(&p, 1, static_cast<int>(left));
      if (ready > 0) return (p.revents & events) != 0;
      if (ready < 0 && errno != EINTR) return false;
    }
  };
  bool answered = false;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ||
      ((errno == EINPROGRESS || errno == EAGAIN) && wait(POLLOUT))) {
    // The credentials byte, then a request for the mechanisms: any bus
    // answers it with a line ("REJECTED EXTERNAL ...").
    static constexpr char kAsk[] = "\0AUTH\r\n";
    if (send(fd, kAsk, sizeof kAsk - 1, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof kAsk - 1)) {
      std::string line;
      char buffer[256];
      while (line.find("\r\n") == std::string::npos && line.size() < 4096 && wait(POLLIN)) {
        const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0 && !(got < 0 && (errno == EAGAIN || errno == EINTR))) break;
        if (got > 0) line.append(buffer, static_cast<std::size_t>(got));
      }
      answered = line.rfind("REJECTED ", 0) == 0 && line.find("\r\n") != std::string::npos;
    }
  }
  close(fd);
  return answered;
}

// The accessibility bus the session bus's registry hands out, where it
// runs already (nothing is started for the question).
std::string SessionAccessibilityBus() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface() ||
      !bus.interface()->isServiceRegistered(QStringLiteral("org.a11y.Bus")))
    return {};
  QDBusMessage ask = QDBusMessage::createMethodCall(
      QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
      QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
  ask.setAutoStartService(false);
  const QDBusMessage reply = bus.call(ask, QDBus::Block, 1000);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) return {};
  return reply.arguments().front().toString().toStdString();
}

// The root window's AT_SPI_BUS, where the accessibility bus's launcher
// announces it.
std::string AnnouncedAccessibilityBus(const char* display) {
  if (!display || !*display) return {};
  int screen_number = 0;
  std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> c(
      xcb_connect(display, &screen_number), &xcb_disconnect);
  if (xcb_connection_has_error(c.get())) return {};
  xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(c.get()));
  for (int i = 0; i < screen_number && screen.rem; ++i) xcb_screen_next(&screen);
  if (!screen.rem) return {};
  return StringProperty(c.get(), screen.data->root, ExistingAtom(c.get(), "AT_SPI_BUS"));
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

std::string UsableBus(const std::string& announced, int answer_ms) {
  // One address (a list would fall back to the next), of a socket by path.
  constexpr std::string_view kUnix = "unix:";
  if (announced.rfind(kUnix, 0) != 0 ||
      announced.find_first_of(std::string("\0;", 2)) != std::string::npos)
    return {};
  std::optional<std::string> path, guid;
  std::size_t at = kUnix.size();
  while (at <= announced.size()) {
    std::size_t comma = announced.find(',', at);
    if (comma == std::string::npos) comma = announced.size();
    const std::string pair = announced.substr(at, comma - at);
    at = comma + 1;
    const std::size_t equals = pair.find('=');
    if (equals == std::string::npos) return {};
    const std::string key = pair.substr(0, equals);
    std::optional<std::string> value = Unescaped(pair.substr(equals + 1));
    if (!value || value->empty()) return {};
    if (key == "path" && !path) {
      path = value;
    } else if (key == "guid" && !guid && value->size() == 32 &&
               value->find_first_not_of("0123456789abcdef") == std::string::npos) {
      guid = value;
    } else {
      return {};  // abstract, tmpdir, runtime, a key twice, any other
    }
  }
  if (!path || path->front() != '/' || path->find('\0') != std::string::npos) return {};
  // The socket itself, not a link to one, and the user's own.
  struct stat socket {};
  if (lstat(path->c_str(), &socket) != 0 || !S_ISSOCK(socket.st_mode) || socket.st_uid != getuid())
    return {};
  if (!Answers(*path, answer_ms)) return {};
  return "unix:path=" + Escaped(*path) + (guid ? ",guid=" + *guid : std::string());
}

NoSessionBusLaunch::NoSessionBusLaunch() {
  // libdbus starts a bus only for an X display, and only when neither the
  // environment nor the runtime folder names one.
  if (Set("DBUS_SESSION_BUS_ADDRESS") || UserBusSocket() || !Set("DISPLAY")) return;
  const std::string announced =
      UsableBus(AnnouncedSessionBus(std::getenv("DISPLAY"), UserName(), MachineId()));
  // The announced bus is the one dbus-launch would hand back; children
  // keep it. The unreachable one is for the toolkit alone.
  restore_ = announced.empty();
  setenv("DBUS_SESSION_BUS_ADDRESS", restore_ ? kNoBus : announced.c_str(), 1);
}

void NoSessionBusLaunch::ToolkitConnected() {
  if (restore_) {
    QDBusConnection::sessionBus();
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    restore_ = false;
  }
  NameTheAccessibilityBus();
}

void NoSessionBusLaunch::NameTheAccessibilityBus() {
  // The toolkit's accessibility bridge, made once the application runs,
  // connects under this name to the bus the root window's AT_SPI_BUS names,
  // whatever it names, and to the one the session bus tells it; where a
  // connection of that name is there already it takes that one. The
  // program makes it first, to a bus it takes. A name in the environment
  // is the user's own, and the toolkit then reads no property.
  static const QString kName = QStringLiteral("a11y");
  // Without a session bus the bridge reads no property.
  if (Set("AT_SPI_BUS_ADDRESS") || !Set("DISPLAY") || !QDBusConnection::sessionBus().isConnected())
    return;
  const std::string announced = AnnouncedAccessibilityBus(std::getenv("DISPLAY"));
  if (announced.empty()) return;
  std::string address = UsableBus(announced);
  if (address.empty()) address = SessionAccessibilityBus();
  QDBusConnection::connectToBus(QString::fromStdString(address.empty() ? kNoBus : address), kName);
}

}  // namespace contabrio::app
