// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Qt face of the window model: real windows built from the same design
// tables (view_build.cpp), kept in step with the model's controls through
// ModelObserver (view_refresh.cpp), and forwarding the player's clicks, typing,
// focus moves and keys as the model's Player* input (view_input.cpp). The model
// stays the one place that holds state.

#include <QObject>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/window_model.h"
#include "textbox/text_box.h"
#include "windows/qt/form_window.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;

namespace contabrio::view {

using textbox::TextBox;

class View : public QObject, public ModelObserver, public WindowOwner {
  Q_OBJECT
 public:
  // A text box's context menu command, in Italian or in English.
  static QString EditCaption(TextBox::Command command, bool italian);
  // Observes the model from now on; call before model.Start().
  explicit View(WindowModel& model);
  ~View() override;

  WindowModel& Model() { return model_; }

  // A window's Qt window, or nullptr while it has never been shown: only the
  // main window is built at start-up.
  FormWindow* Window(WindowId window) const override;
  // Builds a window's widgets now if they are not built yet, with its icon
  // and pointers. The model's window must exist.
  FormWindow& Build(WindowId window);
  // Whether a window has its icon and pointers. A window shown before it was
  // built gets them only after its first frame, which does not need them.
  bool Finished(WindowId window) const override;
  // A control's widget (nullptr for menu items and for unbuilt windows).
  QWidget* Widget(ControlId control) const;
  QAction* Action(ControlId menuItem) const;
  QMenu* Menu(ControlId menu) const;
  // The mascot picture of the main window.
  QLabel* Picture() const { return picture_; }

  // ModelObserver
  void WindowCaptionChanged(WindowId window) override;
  void ControlChanged(ControlId control) override;
  void WindowShown(WindowId window) override;
  void WindowHidden(WindowId window) override;
  void FocusMoved(ControlId control) override;
  void ProgramEnded() override;
  // WindowOwner
  bool PlayerCloses(WindowId window) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Built {
    std::unique_ptr<FormWindow> window;
    std::vector<QObject*> controls;  // by design-table index
    bool finished = false;           // the icon and pointers are set
    bool finishing = false;          // they follow the first frame, now drawn
    bool announcing = false;         // an announcement waits for the changes to end
  };
  enum class Finish { Now, AfterFirstFrame };

  // view_build.cpp
  FormWindow& Build(WindowId window, Finish finish);
  void FinishBuilding(WindowId window);
  void BuildControls(FormWindow& window, Built& built);
  void SetTabOrder(const WindowDesign& design, const Built& built);
  void Watch(QWidget* widget);
  // view_refresh.cpp
  void Refresh(ControlId control);
  void RefreshOptions(WindowId window);
  void RefreshNames(WindowId window);
  // Says the name of the box an announced label names.
  void Announce(ControlId label);
  void FitToText(ControlId label);
  // view_input.cpp
  void OnFocusChanged(QWidget* old, QWidget* now);
  void OnTextEdited(ControlId textBox);
  void OnOptionClicked(ControlId option);
  // Says again what a window says as it shows, where Tab has nowhere to go.
  void SayAgain(ControlId focused);
  // The window's menu item that a key runs, if any; the menu's keys win over
  // a text box's own.
  QAction* MenuShortcutFor(WindowId window, const QKeySequence& keys) const;
  bool MenuShortcut(WindowId window, const class QKeyEvent& key);
  // view.cpp
  std::optional<ControlId> ControlOf(const QObject* object) const;
  std::optional<WindowId> WindowOf(const QObject* object) const;
  Built* Find(WindowId window);
  const Built* Find(WindowId window) const;

  WindowModel& model_;
  std::array<Built, kWindowCount> windows_;
  QLabel* picture_ = nullptr;
  QObject* pressed_ = nullptr;                  // the label under a mouse press, for its Click
  class Announcement* announcement_ = nullptr;  // says what is new where the focus stays
  // The control that says its window's greeting as its description, until
  // the focus first leaves it.
  QWidget* greeter_ = nullptr;
  bool greeted_ = false;
};

}  // namespace contabrio::view
