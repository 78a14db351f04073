// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window model: five single-instance windows, created hidden from their
// design tables the first time anything touches them, whose controls hold
// every lasting value of the program as text. Handlers read and write it;
// the player (a test, or the Qt view) raises events on it.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/design.h"
#include "frame/names.h"
#include "frame/platform.h"

namespace contabrio {

class WindowModel;

enum class Event : std::uint8_t { Click, Activate, Unload };

using UnloadHandler = void (*)(WindowModel&, std::int16_t& cancel);

// One row of the binding table: an event of a control, or of the window
// itself when control is empty, and the handler that runs for it.
struct Binding {
  WindowId window;
  std::optional<std::uint8_t> control;
  Event event;
  std::string_view name;
  Handler handler = nullptr;
  UnloadHandler unload = nullptr;  // only for Event::Unload
};

// Everything the model is built from: the five design tables, indexed by
// WindowId, and the binding table.
struct ProgramDesign {
  std::array<const WindowDesign*, kWindowCount> windows;
  std::span<const Binding> bindings;
};

// Told of every change, so that a view can keep its widgets in step.
class ModelObserver {
 public:
  virtual ~ModelObserver() = default;
  virtual void WindowCreated(WindowId) {}
  virtual void WindowCaptionChanged(WindowId) {}
  virtual void ControlChanged(ControlId) {}
  virtual void WindowShown(WindowId) {}
  virtual void WindowHidden(WindowId) {}
  virtual void FocusMoved(ControlId) {}
  virtual void ProgramEnded() {}
};

class WindowModel {
 public:
  WindowModel(const ProgramDesign& design, Platform& platform);
  ~WindowModel();
  WindowModel(const WindowModel&) = delete;
  WindowModel& operator=(const WindowModel&) = delete;

  // Start-up: creates the main window from its design values and shows it,
  // not modally. No handler runs.
  void Start();

  // ---- What handlers use. Every access creates the window if needed.
  const std::string& Caption(WindowId window);
  void SetCaption(WindowId window, std::string caption);
  const std::string& Caption(ControlId control);  // labels, buttons, options, menu items
  void SetCaption(ControlId control, std::string caption);
  const std::string& Text(ControlId textBox);
  void SetText(ControlId textBox, std::string text);
  std::int16_t Value(ControlId option);  // -1 selected, 0 not
  void SetFocus(ControlId textBox);
  void Show(WindowId window);  // always modal; raises the window's Activate
  void Hide(WindowId window);
  Answer MessageBox(std::string_view text, Buttons buttons, std::string_view title);
  void Launch(std::string_view commandLine);
  void SeedRandom();
  RandomSource& Random() { return platform_; }
  // Ends the program at once: nothing of the calling handler runs after it,
  // and no further event is delivered.
  [[noreturn]] void EndProgram();

  // ---- What the player does (a test, or the Qt view forwarding input).
  // Replaces a text box's text as typing or pasting would; a length limit
  // keeps the first characters that fit. Bytes that are not UTF-8 arrive
  // as U+FFFD, one per ill-formed sequence, as a toolkit would decode them.
  void PlayerType(ControlId textBox, std::string_view text);
  // Selects an option button of the group and raises its Click.
  void PlayerSelect(ControlId option);
  // Clicks a control (button, menu item, label) and raises its Click.
  void PlayerClick(ControlId control);
  // Moves the keyboard focus, as Tab or a mouse click would.
  void PlayerFocus(ControlId control);
  // Enter: the focused command button, else the window's default button.
  void PlayerEnter(WindowId window);
  // Esc: the window's cancel button, if it has one.
  void PlayerEscape(WindowId window);
  // The title-bar close box or the system's close command.
  void PlayerClose(WindowId window);
  // Raises an event directly, as the binding table routes it.
  void Raise(WindowId window, std::optional<std::uint8_t> control, Event event);

  // ---- Queries; these create nothing.
  bool Exists(WindowId window) const;
  bool IsShown(WindowId window) const;
  bool Ended() const { return ended_; }
  // The window that takes input: the top modal window, else the main window.
  WindowId InputWindow() const;
  std::optional<ControlId> Focus() const;
  const std::vector<WindowId>& ModalStack() const { return modal_; }
  const WindowDesign& Design(WindowId window) const;
  const ControlDesign& Design(ControlId control) const;
  // Reads a control's content without creating its window (for views).
  const std::string* Peek(ControlId control) const;
  void SetObserver(ModelObserver* observer) { observer_ = observer; }

 private:
  struct Window;
  Window& Touch(WindowId window);
  static std::optional<std::uint8_t> FirstStop(const Window& window);
  std::string& Content(ControlId control, bool textBox);
  void Dispatch(const Binding& binding);
  // Runs a handler's steps as the outermost dispatch does: a failure ends
  // them, the end of the program unwinds them, and the input window is
  // activated anew when the last one returns.
  template <typename Run>
  void Guarded(Run run);
  const Binding* FindBinding(WindowId window, std::optional<std::uint8_t> control,
                             Event event) const;
  void Reactivate();
  bool Accepts(WindowId window) const;

  const ProgramDesign& design_;
  Platform& platform_;
  ModelObserver* observer_ = nullptr;
  std::array<std::unique_ptr<Window>, kWindowCount> windows_;
  std::vector<WindowId> modal_;
  WindowId active_ = WindowId::F_Principale;
  int depth_ = 0;
  bool ended_ = false;
};

}  // namespace contabrio
