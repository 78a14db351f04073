// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/qt/pinned_window.h"

#include <QWindow>

// X11: the window manager's Motif hints. A Qt built without X11 support
// has no X connection to give, and the window manager is not told.
#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#include <QGuiApplication>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#endif

namespace contabrio::view {

bool RefuseSystemMove(const QByteArray&, void*, qintptr*) { return false; }

#if QT_CONFIG(xcb)
namespace {

// The X connection when the program runs on X11, else nullptr.
xcb_connection_t* Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, std::strlen(name), name);
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
constexpr std::uint32_t kHintFunctions = 1u << 0;
constexpr std::uint32_t kFunctionAll = 1u << 0;  // the other bits then name what is left out
constexpr std::uint32_t kFunctionMove = 1u << 2;

}  // namespace

void ForbidMoving(QWindow& window) {
  xcb_connection_t* c = Connection();
  if (!c) return;
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_atom_t hints = Atom(c, "_MOTIF_WM_HINTS");
  if (hints == XCB_ATOM_NONE) return;
  // Qt writes the hints from the window flags; keep what it wrote.
  std::array<std::uint32_t, 5> value{};
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(c, xcb_get_property(c, 0, id, hints, hints, 0, value.size()), nullptr),
      &std::free);
  if (reply && reply->format == 32) {
    const int length = xcb_get_property_value_length(reply.get()) / 4;
    const auto* words = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    for (int i = 0; i < length && i < static_cast<int>(value.size()); ++i) value[i] = words[i];
  }
  if (!(value[0] & kHintFunctions)) {
    value[0] |= kHintFunctions;
    value[1] = kFunctionAll;
  }
  if (value[1] & kFunctionAll)
    value[1] |= kFunctionMove;
  else
    value[1] &= ~kFunctionMove;
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, hints, hints, 32, value.size(), value.data());
  xcb_flush(c);
}

#else

void ForbidMoving(QWindow&) {}

#endif

}  // namespace contabrio::view
