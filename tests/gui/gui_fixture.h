// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A started program in real Qt windows over a scripted platform, and the
// player's hands: keys sent through the window system as Qt delivers them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWindow>

#include "support/scripted_platform.h"
#include "textbox/text_box.h"
#include "windows/designs.h"
#include "windows/qt/view.h"

namespace contabrio::testing {

class GuiProgram : public ::testing::Test {
 protected:
  GuiProgram() : model(windows::Program(), platform), view(model) {}

  void SetUp() override {
    model.Start();
    ASSERT_TRUE(WaitActive(WindowId::F_Principale));
  }

  // The Qt window of a model window; fails the test when it was never built.
  view::FormWindow& Window(WindowId id) {
    view::FormWindow* w = view.Window(id);
    EXPECT_NE(w, nullptr) << "window " << static_cast<int>(id) << " not built";
    return w ? *w : view.Build(id);
  }
  bool WaitActive(WindowId id) {
    view::FormWindow* w = view.Window(id);
    return w && QTest::qWaitForWindowActive(w, 3000);
  }
  bool Visible(WindowId id) {
    view::FormWindow* w = view.Window(id);
    return w && w->isVisible();
  }
  template <class T = QWidget>
  T* Widget(ControlId c) {
    return qobject_cast<T*>(view.Widget(c));
  }
  view::TextBox* Box(ControlId c) { return Widget<view::TextBox>(c); }
  QWidget* Focused() { return QApplication::focusWidget(); }

  // Keys go to the window that has the keyboard, through the window system:
  // shortcuts, modality and the focus widget all play their part.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWindow* window = QGuiApplication::focusWindow();
    ASSERT_NE(window, nullptr) << "no window has the keyboard";
    QTest::keyClick(window, key, modifiers);
  }
  void Type(const QString& text) {
    for (QChar c : text) {
      QWindow* window = QGuiApplication::focusWindow();
      ASSERT_NE(window, nullptr) << "no window has the keyboard";
      QTest::keyClick(window, c.toLatin1());
    }
  }
  // Puts the focus in a control of the active window, as a click would.
  void FocusOn(ControlId c) {
    QWidget* w = view.Widget(c);
    ASSERT_NE(w, nullptr);
    w->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(Focused(), w);
  }
  std::string Question() { return QuestionText(model); }

  ScriptedPlatform platform;
  WindowModel model;
  view::View view;
};

}  // namespace contabrio::testing
