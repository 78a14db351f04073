// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/qt/form_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "windows/qt/look.h"
#include "windows/qt/pinned_window.h"

namespace contabrio::view {
namespace {

Qt::WindowFlags FlagsFor(const WindowDesign& design) {
  switch (design.border) {
    case Border::None: return Qt::Window | Qt::FramelessWindowHint;
    case Border::FixedSingle:
      // A title bar and no button at all. A normal window rather than a
      // dialog: on X11 both get the same hints (move, no close), and only a
      // normal one keeps its taskbar button.
      return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
             Qt::MSWindowsFixedSizeDialogHint;
    case Border::FixedDialog:
      return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
             Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
  }
  return Qt::Window;
}

}  // namespace

FormWindow::FormWindow(WindowOwner& owner, const WindowDesign& design)
    : QWidget(nullptr, FlagsFor(design)), owner_(owner), design_(design) {
  setObjectName(ToQString(design.name));
  setWindowTitle(ToQString(design.caption));
  if (design.modal) setWindowModality(Qt::ApplicationModal);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  client_ = new QWidget(this);
  client_->setObjectName(objectName() + QStringLiteral(".client"));
  client_->setFixedSize(ClientSize(design));
  client_->setAutoFillBackground(true);
  QPalette palette = client_->palette();
  palette.setColor(QPalette::Window, ToColor(design.background));
  client_->setPalette(palette);
  if (design.font) client_->setFont(ToFont(*design.font));
  layout->addWidget(client_);
}

QMenuBar* FormWindow::MenuBar() {
  if (!menuBar_) {
    // The menu bar keeps the system's font and colours, as menus do.
    menuBar_ = new QMenuBar(this);
    menuBar_->setNativeMenuBar(false);
    static_cast<QVBoxLayout*>(layout())->setMenuBar(menuBar_);
    // First of the window's children, as it is first on screen: a screen
    // reader finds the menu before the controls.
    menuBar_->lower();
  }
  return menuBar_;
}

void FormWindow::ShowFromModel() {
  if (!placed_) {
    placed_ = true;
    layout()->activate();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (QWidget* main = owner_.Window(WindowId::F_Principale); main && main != this)
      screen = main->screen();
    QRect frame(QPoint(0, 0), size());
    if (screen) frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
    if (!design_.movable) pinned_ = pos();
  }
  winId();
  if (!design_.movable) ForbidMoving(*windowHandle());
  show();
  // A window mapped for the first time comes up on top and with the input;
  // asking the window manager for that as well keeps it busy while the
  // first frame waits, so a new window asks once that frame is out
  // (View::FinishBuilding). A window shown again asks at once.
  if (owner_.Finished(design_.id)) BringForward();
}

void FormWindow::BringForward() {
  raise();
  activateWindow();
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // Closing goes through the model: for the main window it runs Form_Unload,
  // which ends the program; the other windows are hidden by the model.
  event->setAccepted(owner_.PlayerCloses(design_.id));
}

void FormWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // A window that cannot be moved goes back where it was put; the window
  // manager may still let the player drag it.
  if (pinned_ && isVisible() && pos() != *pinned_)
    QTimer::singleShot(0, this, [this] {
      if (pinned_ && pos() != *pinned_) move(*pinned_);
    });
}

bool FormWindow::nativeEvent(const QByteArray& type, void* message, qintptr* result) {
  if (pinned_ && RefuseSystemMove(type, message, result)) return true;
  return QWidget::nativeEvent(type, message, result);
}

}  // namespace contabrio::view
