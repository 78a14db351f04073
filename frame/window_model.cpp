// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/window_model.h"

#include <algorithm>
#include <stdexcept>

#include "frame/conversions.h"

namespace contabrio {
namespace {

// Thrown by EndProgram to unwind whatever handlers are running; caught by the
// outermost dispatch, never by a handler.
struct EndSignal {};

// The numeric value of a WindowId is its place in both windows_ and design_.windows, so those two
// must keep the order of the enumeration.
std::size_t Index(WindowId window) { return static_cast<std::size_t>(window); }

// The first characters of a UTF-8 text, up to a number of characters.
std::string_view FirstCharacters(std::string_view text, int count) {
  // With the bytes C3 A8 61 ("èa") and a count of 1, the byte at 0 starts a character, the byte at
  // 1 continues it and the byte at 2 starts one too many, so the first 2 bytes are returned.
  std::size_t i = 0;
  for (int seen = 0; i < text.size(); ++i) {
    bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    // seen grows only at bytes that start a character, and the break waits for the next start, so
    // the last character kept is never cut in half.
    if (startsCharacter && seen++ == count) break;
  }
  return text.substr(0, i);
}

// The text with every ill-formed UTF-8 sequence replaced by U+FFFD, one for
// each maximal ill-formed part, as a toolkit decodes bytes it is handed. A
// stray continuation byte would otherwise count as no character at all and
// slip past a length limit.
std::string WellFormed(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
      // A run of ASCII at once: a name of a mebibyte is typed a key at a time.
      std::size_t end = i + 1;
      while (end < text.size() && byte(end) < 0x80) ++end;
      out.append(text.substr(i, end - i));
      i = end;
      continue;
    }
    // Length of the sequence and the range of its second byte.
    std::size_t length = 0;
    // These bounds narrow the second byte only, which is where overlong forms, surrogates and
    // values past U+10FFFF show themselves. Later bytes may be anything from 80 to BF.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
      length = 2;
    else if (lead == 0xE0)
      length = 3, low = 0xA0;
    else if (lead == 0xED)
      length = 3, high = 0x9F;  // no surrogates
    else if (lead >= 0xE1 && lead <= 0xEF)
      length = 3;
    else if (lead == 0xF0)
      length = 4, low = 0x90;
    else if (lead == 0xF4)
      length = 4, high = 0x8F;  // nothing above U+10FFFF
    else if (lead >= 0xF1 && lead <= 0xF3)
      length = 4;
    // n is the number of bytes this round uses up. A lead that fits no case leaves length at 0, so
    // the loop below does not run, and n stays 1 and the scan still moves on.
    std::size_t n = 1;
    while (n < length && i + n < text.size() && byte(i + n) >= (n == 1 ? low : 0x80) &&
           byte(i + n) <= (n == 1 ? high : 0xBF))
      ++n;
    // For E2 82 41 the length is 3 but n stops at 2, so one U+FFFD is written and 41 is read
    // afresh as ASCII. For ED A0 80 the narrowed range stops n at 1, and each of the three bytes
    // gets its own U+FFFD.
    if (length != 0 && n == length)
      out.append(text.substr(i, length));
    else
      out += "\xEF\xBF\xBD";
    i += n;
  }
  return out;
}

}  // namespace

// The live state of one window. content and value run parallel to design.controls, so a control's
// index serves for all three. The design is held by reference and must outlive the window.
struct WindowModel::Window {
  explicit Window(const WindowDesign& d) : design(d), caption(d.caption) {
    content.reserve(d.controls.size());
    for (const ControlDesign& c : d.controls) {
      content.emplace_back(c.text);
      // An option's value is -1 when selected and 0 when not. Other kinds of control get an entry
      // too, so that indexes line up.
      value.push_back(c.has(flag::kSelected) ? -1 : 0);
    }
  }
  const WindowDesign& design;
  std::string caption;
  bool shown = false;
  std::vector<std::string> content;
  std::vector<std::int16_t> value;
  std::optional<std::uint8_t> focus;
};

WindowModel::WindowModel(const ProgramDesign& design, Platform& platform)
    : design_(design), platform_(platform) {}

// Defined here, where Window is complete, because destroying the owning pointers to it needs the
// full type.
WindowModel::~WindowModel() = default;

// The main window does not go on modal_: InputWindow falls back to it when that list is empty.
// Setting active_ here means that a later Reactivate sees no change, so starting runs no Activate
// handler.
void WindowModel::Start() {
  Window& main = Touch(WindowId::F_Principale);
  main.shown = true;
  active_ = WindowId::F_Principale;
  main.focus = FirstStop(main);
  if (observer_) observer_->WindowShown(WindowId::F_Principale);
}

// A window takes the focus at the first stop of its tab order.
std::optional<std::uint8_t> WindowModel::FirstStop(const Window& w) {
  // An option that is not selected is passed over, so a group with nothing selected yields no stop
  // and the search goes on to the next one.
  for (std::uint8_t i : TabStops(w.design))
    if (w.design.controls[i].kind != ControlKind::OptionButton || w.value[i] == -1) return i;
  return std::nullopt;
}

// Creates the window on first use, so that even reading a caption can bring a hidden window into
// being. The slot is filled before the observer is told, so the observer can already query the new
// window.
WindowModel::Window& WindowModel::Touch(WindowId window) {
  auto& slot = windows_[Index(window)];
  if (!slot) {
    slot = std::make_unique<Window>(*design_.windows[Index(window)]);
    if (observer_) observer_->WindowCreated(window);
  }
  return *slot;
}

const std::string& WindowModel::Caption(WindowId window) { return Touch(window).caption; }

void WindowModel::SetCaption(WindowId window, std::string caption) {
  Touch(window).caption = std::move(caption);
  if (observer_) observer_->WindowCaptionChanged(window);
}

// Shared by the readers and writers of Caption and Text. Misuse raises a logic_error, which is not
// a Failure, so Guarded does not swallow it as it does a failed conversion.
std::string& WindowModel::Content(ControlId control, bool textBox) {
  Window& w = Touch(control.window);
  if (control.index >= w.content.size()) throw std::logic_error("no such control");
  bool isTextBox = w.design.controls[control.index].kind == ControlKind::TextBox;
  if (isTextBox != textBox)
    throw std::logic_error(textBox ? "Text is offered by text boxes only"
                                   : "text boxes offer Text, not Caption");
  return w.content[control.index];
}

const std::string& WindowModel::Caption(ControlId control) { return Content(control, false); }

void WindowModel::SetCaption(ControlId control, std::string caption) {
  Content(control, false) = std::move(caption);
  // Told even when the caption is the same as before, which announced labels rely on when a
  // question comes up twice.
  if (observer_) observer_->ControlChanged(control);
}

const std::string& WindowModel::Text(ControlId textBox) { return Content(textBox, true); }

void WindowModel::SetText(ControlId textBox, std::string text) {
  Content(textBox, true) = std::move(text);
  if (observer_) observer_->ControlChanged(textBox);
}

std::int16_t WindowModel::Value(ControlId option) {
  Window& w = Touch(option.window);
  if (w.design.controls[option.index].kind != ControlKind::OptionButton)
    throw std::logic_error("Value is offered by option buttons only");
  return w.value[option.index];
}

// Moves the focus within its own window, whether or not that is the input window. Focus() reports
// it only while it is.
void WindowModel::SetFocus(ControlId textBox) {
  Window& w = Touch(textBox.window);
  w.focus = textBox.index;
  if (observer_) observer_->FocusMoved(textBox);
}

void WindowModel::Show(WindowId window) {
  Window& w = Touch(window);
  if (w.shown) return;  // already up: nothing to show twice
  w.shown = true;
  modal_.push_back(window);
  // Set before the Activate handler runs, so that the Reactivate after the outermost handler does
  // not activate this window a second time.
  active_ = window;
  w.focus = FirstStop(w);
  if (observer_) {
    observer_->WindowShown(window);
    if (w.focus) observer_->FocusMoved({window, *w.focus});
  }
  if (const Binding* b = FindBinding(window, std::nullopt, Event::Activate)) Dispatch(*b);
}

// Leaves active_ alone: the difference between it and the new input window is what tells
// Reactivate to act once the running handlers are done. Texts and option values are kept for the
// next Show.
void WindowModel::Hide(WindowId window) {
  Window& w = Touch(window);
  if (!w.shown) return;
  w.shown = false;
  // Erased by value, since the window hidden need not be the topmost one.
  std::erase(modal_, window);
  if (observer_) observer_->WindowHidden(window);
}

Answer WindowModel::MessageBox(std::string_view text, Buttons buttons, std::string_view title) {
  return platform_.MessageBox(text, buttons, title);
}

void WindowModel::Launch(std::string_view commandLine) { platform_.Launch(commandLine); }
void WindowModel::SeedRandom() { platform_.SeedRandom(); }

// To be called from within a handler, as the signal thrown at the end is caught in Guarded. A
// repeated call skips the notifications but still throws, so no caller carries on past it.
void WindowModel::EndProgram() {
  if (!ended_) {
    ended_ = true;
    for (auto& w : windows_)
      if (w) w->shown = false;
    modal_.clear();
    platform_.EndProgram();
    if (observer_) observer_->ProgramEnded();
  }
  throw EndSignal{};
}

const Binding* WindowModel::FindBinding(WindowId window, std::optional<std::uint8_t> control,
                                        Event event) const {
  for (const Binding& b : design_.bindings)
    if (b.window == window && b.control == control && b.event == event) return &b;
  return nullptr;
}

// depth_ counts the handlers nested in one another. A Failure ends only the innermost one: if the
// Activate handler run by Show fails, the handler that called Show continues after that call.
template <typename Run>
void WindowModel::Guarded(Run run) {
  ++depth_;
  try {
    run();
  } catch (const Failure&) {
    // A handler without an error trap abandons its remaining steps.
  } catch (const EndSignal&) {
    // Inner levels pass the signal on, so every running handler is abandoned. The outermost one
    // stops it and returns without activating anything.
    if (--depth_ > 0) throw;
    return;
  }
  // Activation waits for the outermost handler. If a handler of the main window shows another
  // window and hides it again, the main window is activated once that handler has returned.
  if (--depth_ == 0) Reactivate();
}

void WindowModel::Dispatch(const Binding& binding) {
  Guarded([&] {
    if (binding.unload) {
      std::int16_t cancel = 0;
      binding.unload(*this, cancel);
    } else {
      binding.handler(*this);
    }
  });
}

// A window that becomes the input window again because the windows over it
// went away is activated anew.
void WindowModel::Reactivate() {
  if (ended_) return;
  WindowId top = InputWindow();
  if (top == active_) return;
  // Updated before the dispatch, because that dispatch ends in Reactivate again. With the old
  // value it would find the same difference and recurse without end.
  active_ = top;
  if (const Binding* b = FindBinding(top, std::nullopt, Event::Activate)) Dispatch(*b);
}

void WindowModel::Raise(WindowId window, std::optional<std::uint8_t> control, Event event) {
  if (ended_) return;
  if (const Binding* b = FindBinding(window, control, event)) Dispatch(*b);
}

bool WindowModel::Exists(WindowId window) const { return windows_[Index(window)] != nullptr; }

bool WindowModel::IsShown(WindowId window) const {
  const auto& w = windows_[Index(window)];
  return w && w->shown;
}

// modal_ is in the order of showing, so its last entry is the window on top.
WindowId WindowModel::InputWindow() const {
  return modal_.empty() ? WindowId::F_Principale : modal_.back();
}

// The depth test drops player input while a handler is still running, for example while it waits
// in a message box.
bool WindowModel::Accepts(WindowId window) const {
  return !ended_ && depth_ == 0 && IsShown(window) && InputWindow() == window;
}

const WindowDesign& WindowModel::Design(WindowId window) const {
  return *design_.windows[Index(window)];
}

const ControlDesign& WindowModel::Design(ControlId control) const {
  return Design(control.window).controls[control.index];
}

// Unlike Content, this does not create the window and gives null when there is none yet.
const std::string* WindowModel::Peek(ControlId control) const {
  const auto& w = windows_[Index(control.window)];
  return w ? &w->content[control.index] : nullptr;
}

std::optional<ControlId> WindowModel::Focus() const {
  WindowId window = InputWindow();
  const auto& w = windows_[Index(window)];
  if (!w || !w->focus) return std::nullopt;
  return ControlId{window, *w->focus};
}

void WindowModel::PlayerType(ControlId textBox, std::string_view text) {
  if (!Accepts(textBox.window)) return;
  const ControlDesign& d = Design(textBox);
  if (d.kind != ControlKind::TextBox || d.has(flag::kReadOnly)) return;
  std::string typed = WellFormed(text);
  // The limit counts characters while resize takes bytes: with a limit of 2, "èab" is cut to the 3
  // bytes of "èa". The text has to be well formed first for the count to hold.
  if (d.maxLength > 0) typed.resize(FirstCharacters(typed, d.maxLength).size());
  SetText(textBox, std::move(typed));
}

void WindowModel::PlayerSelect(ControlId option) {
  if (!Accepts(option.window)) return;
  Window& w = Touch(option.window);
  const ControlDesign& d = w.design.controls[option.index];
  if (d.kind != ControlKind::OptionButton) return;
  // Done before the early return, so choosing the option already selected still moves the focus to
  // it.
  w.focus = option.index;
  if (w.value[option.index] == -1) return;  // no change, no Click
  for (std::uint8_t i = 0; i < w.design.controls.size(); ++i) {
    const ControlDesign& c = w.design.controls[i];
    // Options with the same parent form a group. The old choice is cleared and reported before the
    // new one is set, so the observer never sees two selected.
    if (c.kind == ControlKind::OptionButton && c.parent == d.parent && w.value[i] != 0) {
      w.value[i] = 0;
      if (observer_) observer_->ControlChanged({option.window, i});
    }
  }
  w.value[option.index] = -1;
  if (observer_) observer_->ControlChanged(option);
  // Raised last, so the handler reads the new values.
  Raise(option.window, option.index, Event::Click);
}

void WindowModel::PlayerClick(ControlId control) {
  if (!Accepts(control.window)) return;
  const ControlDesign& d = Design(control);
  switch (d.kind) {
    case ControlKind::OptionButton: PlayerSelect(control); return;
    case ControlKind::TextBox: PlayerFocus(control); return;
    case ControlKind::CommandButton: Touch(control.window).focus = control.index; break;
    // Labels, frames and menu entries leave the focus where it is, but their Click is still
    // raised.
    default: break;
  }
  Raise(control.window, control.index, Event::Click);
}

void WindowModel::PlayerFocus(ControlId control) {
  if (!Accepts(control.window) || !Design(control).takesFocus()) return;
  Touch(control.window).focus = control.index;
  if (observer_) observer_->FocusMoved(control);
}

void WindowModel::PlayerEnter(WindowId window) {
  if (!Accepts(window)) return;
  Window& w = Touch(window);
  const auto& controls = w.design.controls;
  // A focused button takes Enter ahead of the default button, which is pressed only when the focus
  // is elsewhere.
  if (w.focus && controls[*w.focus].kind == ControlKind::CommandButton) {
    Raise(window, *w.focus, Event::Click);
    return;
  }
  for (std::uint8_t i = 0; i < controls.size(); ++i)
    if (controls[i].kind == ControlKind::CommandButton && controls[i].has(flag::kDefault)) {
      Raise(window, i, Event::Click);
      return;
    }
}

void WindowModel::PlayerEscape(WindowId window) {
  if (!Accepts(window)) return;
  const auto& controls = Design(window).controls;
  for (std::uint8_t i = 0; i < controls.size(); ++i)
    if (controls[i].kind == ControlKind::CommandButton && controls[i].has(flag::kCancel)) {
      Raise(window, i, Event::Click);
      return;
    }
}

void WindowModel::PlayerClose(WindowId window) {
  if (!Accepts(window)) return;
  // An Unload handler replaces the rest: neither the design's close step nor Hide follows it here.
  if (const Binding* unload = FindBinding(window, std::nullopt, Event::Unload)) {
    Dispatch(*unload);
    return;
  }
  // A window keeps its state when closed: closing it hides it, unless its
  // design says what closing does.
  Guarded([&] {
    // Run inside Guarded so that the window underneath is activated once this one is hidden, and
    // so that a close step may end the program.
    if (Handler close = Design(window).close)
      close(*this);
    else
      Hide(window);
  });
}

}  // namespace contabrio
