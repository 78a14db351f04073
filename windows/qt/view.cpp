// SPDX-License-Identifier: GPL-3.0-or-later
// The view's life and its lookups: which widget stands for which control.
// Building the windows is in view_build.cpp, keeping them in step with the model
// in view_refresh.cpp, and turning the player's input into the model's events in
// view_input.cpp.

#include "windows/qt/view.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <algorithm>

#include "windows/qt/accessibility.h"
#include "windows/qt/look.h"
#include "windows/qt/reader_events.h"

namespace contabrio::view {
namespace {

// Keeps one slot per window in windows_, at the number of its WindowId, and resolves identifiers
// to Qt objects and back through it. A slot with a null window counts as not built, so lookups by
// identifier give nullptr for it. The constructor attaches the view to the model and to the
// application's focus changes; the destructor undoes both before the windows go.
std::size_t Index(WindowId window) { return static_cast<std::size_t>(window); }

}  // namespace

View::View(WindowModel& model) : model_(model) {
  // A local static is initialised once per process, so a second View does not install the fonts
  // again.
  static const bool standIns = (InstallFontStandIns(), true);
  Q_UNUSED(standIns);
  InstallFocusStyle();
  InstallAccessibleRoles();
  TellTheFirstReaderTheFocus();
  model_.SetObserver(this);
  connect(qApp, &QApplication::focusChanged, this, &View::OnFocusChanged);
}

View::~View() {
  // Destroying a widget can move the focus, which must not call OnFocusChanged while windows_ is
  // being emptied.
  disconnect(qApp, nullptr, this, nullptr);
  // The model is held by reference and must outlive the view.
  model_.SetObserver(nullptr);
  // The main window goes last: the author window is transient for it.
  for (std::size_t i = windows_.size(); i-- > 0;) windows_[i].window.reset();
}

View::Built* View::Find(WindowId window) {
  Built& b = windows_[Index(window)];
  return b.window ? &b : nullptr;
}

const View::Built* View::Find(WindowId window) const {
  const Built& b = windows_[Index(window)];
  return b.window ? &b : nullptr;
}

bool View::PlayerCloses(WindowId window) {
  if (model_.Ended()) return true;
  model_.PlayerClose(window);
  return false;
}

bool View::Finished(WindowId window) const {
  const Built* b = Find(window);
  return b && b->finished;
}

FormWindow* View::Window(WindowId window) const {
  const Built* b = Find(window);
  return b ? b->window.get() : nullptr;
}

QWidget* View::Widget(ControlId control) const {
  const Built* b = Find(control.window);
  // A menu item's entry is a QAction, so the cast gives nullptr for it.
  if (!b || control.index >= b->controls.size()) return nullptr;
  return qobject_cast<QWidget*>(b->controls[control.index]);
}

QAction* View::Action(ControlId menuItem) const {
  const Built* b = Find(menuItem.window);
  if (!b || menuItem.index >= b->controls.size()) return nullptr;
  return qobject_cast<QAction*>(b->controls[menuItem.index]);
}

QMenu* View::Menu(ControlId menu) const { return qobject_cast<QMenu*>(Widget(menu)); }

std::optional<ControlId> View::ControlOf(const QObject* object) const {
  // Climbing from the object outwards finds the nearest control: for the viewport of a text edit
  // at index 3, the first pass matches nothing and the second, at the edit, returns index 3.
  for (; object; object = object->parent()) {
    for (std::size_t w = 0; w < windows_.size(); ++w) {
      const auto& controls = windows_[w].controls;
      auto it = std::find(controls.begin(), controls.end(), object);
      if (it != controls.end())
        return ControlId{static_cast<WindowId>(w),
                         static_cast<std::uint8_t>(it - controls.begin())};
    }
    if (qobject_cast<const FormWindow*>(object)) return std::nullopt;
  }
  return std::nullopt;
}

std::optional<WindowId> View::WindowOf(const QObject* object) const {
  for (; object; object = object->parent())
    if (auto* form = qobject_cast<const FormWindow*>(object)) return form->Id();
  return std::nullopt;
}

}  // namespace contabrio::view
