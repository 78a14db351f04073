// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One top-level window of the Qt view: an optional menu bar over a client
// area of the design's size, in which View puts the controls at their twip
// places. Closing it and, for a window that cannot be moved, moving it go
// through the model and the pinned-window unit.

#include <QPoint>
#include <QWidget>
#include <optional>

#include "frame/design.h"

class QMenuBar;

namespace contabrio::view {

class FormWindow;

// What a window asks of the view that owns it (View).
class WindowOwner {
 public:
  // A window's Qt window, or nullptr while it has never been shown.
  virtual FormWindow* Window(WindowId window) const = 0;
  // Whether a window has its icon and pointers (View::Finished).
  virtual bool Finished(WindowId window) const = 0;
  // The player closes a window: whether it closes now, as it does once the
  // program has ended; else the model decides.
  virtual bool PlayerCloses(WindowId window) = 0;

 protected:
  ~WindowOwner() = default;
};

class FormWindow : public QWidget {
  Q_OBJECT
 public:
  FormWindow(WindowOwner& owner, const WindowDesign& design);
  WindowId Id() const { return design_.id; }
  const WindowDesign& Design() const { return design_; }
  QWidget* Client() const { return client_; }
  QMenuBar* MenuBar();
  // Shows the window, centred on the screen the first time.
  void ShowFromModel();
  // Raises the window and asks for the input for it.
  void BringForward();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  bool nativeEvent(const QByteArray& type, void* message, qintptr* result) override;

 private:
  WindowOwner& owner_;
  const WindowDesign& design_;
  QWidget* client_;
  QMenuBar* menuBar_ = nullptr;
  bool placed_ = false;
  std::optional<QPoint> pinned_;  // where a window that cannot be moved stays
};

}  // namespace contabrio::view
