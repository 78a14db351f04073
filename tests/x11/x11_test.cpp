// SPDX-License-Identifier: GPL-3.0-or-later
// What each window tells the X11 window manager, read back from the X
// server: which windows it may move, which carry an icon, and that each
// window shown takes the input. And the text
// boxes with what only X11 has: the selection pasted by the middle button,
// accents typed with a dead key through the keyboard's compose rules.

#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "support/scripted_platform.h"
#include "textbox/text_box.h"
#include "windows/designs.h"
#include "windows/qt/view.h"

namespace contabrio::testing {
namespace {

xcb_connection_t* Connection() {
  return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// A property of a window as 32-bit words; nothing when the window lacks it.
std::optional<std::vector<std::uint32_t>> Property(const QWindow& window, const char* name) {
  xcb_connection_t* c = Connection();
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr),
      &std::free);
  if (!atom) return std::nullopt;
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(c,
                             xcb_get_property(c, 0, static_cast<xcb_window_t>(window.winId()),
                                              atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 16),
                             nullptr),
      &std::free);
  if (!reply || reply->type == XCB_ATOM_NONE || reply->format != 32) return std::nullopt;
  const auto* words = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  return std::vector<std::uint32_t>(words, words + xcb_get_property_value_length(reply.get()) / 4);
}

// Whether the Motif hints leave the window manager its move function.
bool MayMove(const QWindow& window) {
  const auto hints = Property(window, "_MOTIF_WM_HINTS");
  if (!hints || hints->size() < 2 || !((*hints)[0] & 1)) return true;  // no functions given
  const std::uint32_t functions = (*hints)[1];
  constexpr std::uint32_t kAll = 1, kMove = 4;
  return (functions & kAll) ? !(functions & kMove) : (functions & kMove) != 0;
}

// The program's windows on the X server, the program started.
class X11 : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    model.Start();
  }

  ScriptedPlatform platform;
  WindowModel model{windows::Program(), platform};
  view::View view{model};
};

TEST_F(X11, EachWindowTellsTheWindowManagerWhetherItMovesAndCarriesNoIconButItsOwn) {
  struct Case {
    WindowId id;
    bool mayMove;
    bool icon;
  };
  // The main window has no title bar; the window manager moves it only by
  // its own means (Alt and a drag), which the design leaves alone.
  const Case cases[] = {
      {WindowId::F_Principale, true, true},    {WindowId::F_Imput, true, false},
      {WindowId::F_Risultato, false, false},   {WindowId::F_Istruzioni, true, false},
      {WindowId::F_Informazioni, true, false},
  };
  for (int showing = 1; showing <= 2; ++showing) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(model.Design(c.id).name) + ", showing " + std::to_string(showing));
      if (c.id != WindowId::F_Principale) model.Show(c.id);
      // A window's icon follows its first frame: wait until it is painted.
      EXPECT_TRUE(QTest::qWaitFor([&] { return view.Finished(c.id); }));
      QApplication::processEvents();
      view::FormWindow* window = view.Window(c.id);
      ASSERT_NE(window, nullptr);
      ASSERT_TRUE(window->isVisible());
      const QWindow& native = *window->windowHandle();
      EXPECT_EQ(MayMove(native), c.mayMove);
      // Without an icon of its own a window carries none, not the program's.
      EXPECT_EQ(Property(native, "_NET_WM_ICON").has_value(), c.icon);
    }
    for (auto it = std::rbegin(cases); it != std::rend(cases); ++it)
      if (it->id != WindowId::F_Principale) model.Hide(it->id);
    QApplication::processEvents();
  }
}

// Gives a key that has no symbol the keysym, as a keyboard with that key
// has it; false when every key has one.
bool MapKey(xcb_keysym_t keysym) {
  xcb_connection_t* c = Connection();
  const xcb_setup_t* setup = xcb_get_setup(c);
  const int first = setup->min_keycode, count = setup->max_keycode - setup->min_keycode + 1;
  std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> map(
      xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, count),
                                     nullptr),
      &std::free);
  if (!map) return false;
  const int perKey = map->keysyms_per_keycode;
  const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(map.get());
  for (int key = count - 1; key >= 0; --key) {
    if (std::any_of(symbols + key * perKey, symbols + (key + 1) * perKey,
                    [](xcb_keysym_t s) { return s != 0; }))
      continue;
    std::vector<xcb_keysym_t> row(perKey, 0);
    row[0] = keysym;
    xcb_change_keyboard_mapping(c, 1, static_cast<xcb_keycode_t>(first + key),
                                static_cast<std::uint8_t>(perKey), row.data());
    xcb_flush(c);
    return true;
  }
  return false;
}

TEST_F(X11, TheNameBoxTakesADeadKeysAccentAndTheSelectionByTheMiddleButton) {
  view::FormWindow* window = view.Window(WindowId::F_Principale);
  ASSERT_NE(window, nullptr);
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  auto* name = qobject_cast<view::TextBox*>(view.Widget(F_Principale::T_Nome));
  ASSERT_NE(name, nullptr);
  name->setFocus(Qt::MouseFocusReason);

  // Real key presses of the server, dead grave then e, as a keyboard with a
  // dead key sends them; the program reads the new keyboard map first.
  const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
  if (!xdotool.isEmpty()) {
    constexpr xcb_keysym_t kDeadGrave = 0xfe50;
    ASSERT_TRUE(MapKey(kDeadGrave));
    QTest::qWait(300);
    QProcess keys;
    keys.start(xdotool, {QStringLiteral("key"), QStringLiteral("dead_grave"), QStringLiteral("e")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return keys.state() == QProcess::NotRunning; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return model.Text(F_Principale::T_Nome) == "\u00E8"; }))
        << model.Text(F_Principale::T_Nome);
  }

  // Selected in one box, pasted into another by the middle button.
  QClipboard* clipboard = QGuiApplication::clipboard();
  ASSERT_TRUE(clipboard->supportsSelection());
  model.PlayerType(F_Principale::T_Numero, "12");
  auto* count = qobject_cast<view::TextBox*>(view.Widget(F_Principale::T_Numero));
  count->setFocus(Qt::MouseFocusReason);
  QTest::mouseDClick(count, Qt::LeftButton, {}, {count->width() / 2, count->height() / 2});
  ASSERT_EQ(count->selectedText(), "12");
  EXPECT_TRUE(QTest::qWaitFor([&] { return clipboard->text(QClipboard::Selection) == "12"; }));
  model.PlayerType(F_Principale::T_Nome, "Giulia ");
  QTest::mouseClick(name, Qt::MiddleButton, {}, {name->width() - 4, name->height() / 2});
  EXPECT_EQ(model.Text(F_Principale::T_Nome), "Giulia 12");
}

// The X input focus, or 0 when none.
xcb_window_t InputFocus() {
  xcb_connection_t* c = Connection();
  std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
      xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr), &std::free);
  return reply ? reply->focus : xcb_window_t{0};
}

// Without a window manager nothing gives a mapped window the input but the
// program itself: each window the model shows, new or shown again, takes
// it, and when it goes the one under it takes it back.
TEST_F(X11, EachWindowShownTakesTheInputAndGivesItBackWhenItGoes) {
  const WindowId order[] = {WindowId::F_Principale, WindowId::F_Imput, WindowId::F_Risultato,
                            WindowId::F_Istruzioni, WindowId::F_Informazioni};
  auto hasInput = [&](WindowId id) {
    view::FormWindow* window = view.Window(id);
    return window && window->isVisible() &&
           QGuiApplication::focusWindow() == window->windowHandle() &&
           InputFocus() == static_cast<xcb_window_t>(window->winId());
  };
  for (int showing = 1; showing <= 2; ++showing) {
    for (WindowId id : order) {
      SCOPED_TRACE(std::string(model.Design(id).name) + ", showing " + std::to_string(showing));
      if (id != WindowId::F_Principale) model.Show(id);
      EXPECT_TRUE(QTest::qWaitFor([&] { return hasInput(id); }, 5000));
    }
    for (std::size_t i = std::size(order); i-- > 1;) {
      SCOPED_TRACE(std::string(model.Design(order[i]).name) + " hidden, showing " +
                   std::to_string(showing));
      model.Hide(order[i]);
      EXPECT_TRUE(QTest::qWaitFor([&] { return hasInput(order[i - 1]); }, 5000));
    }
  }
}

}  // namespace
}  // namespace contabrio::testing

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
