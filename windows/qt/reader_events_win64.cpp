// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: NVDA and Narrator read the program through UI Automation, to
// which Qt 6.4 raises focus, state, value, selection and text events only.
// A value-change event whose value is a text is raised as a UI Automation
// notification ("important, most recent"), which a reader says where the
// focus stays; it is sent from the control that has the focus, in the
// window in front, whose culture says the text's language.
#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <utility>

#include "windows/qt/reader_events.h"

namespace contabrio::view {
namespace {

constexpr char kNamePending[] = "contabrioNamePending";

bool InWindow(const QWidget* widget, const QWidget* window) {
  return widget && widget->window() == window;
}

// What a window says once the focus is in it, kept by the window.
class SayOnFocus : public QObject {
 public:
  explicit SayOnFocus(QWidget* window) : QObject(window), window_(window) {
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
      if (InWindow(now, window_)) Soon();
    });
  }
  void Set(std::function<QString()> text) {
    text_ = std::move(text);
    if (InWindow(QApplication::focusWidget(), window_)) Soon();
  }

 private:
  // Once the event loop has sent the focus event on its way.
  void Soon() {
    QTimer::singleShot(0, this, [this] {
      if (!text_ || !InWindow(QApplication::focusWidget(), window_)) return;
      const QString text = std::exchange(text_, nullptr)();
      SayNow(text);
    });
  }
  QWidget* window_;
  std::function<QString()> text_;
};

// A reader asks a window for its elements with WM_GETOBJECT; Qt's provider
// starts at the first one and has raised nothing before it.
class FirstReader : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (told_ || type != "windows_generic_MSG") return false;
    if (static_cast<const MSG*>(message)->message != WM_GETOBJECT) return false;
    told_ = true;
    // After Qt has answered this request and turned its events on.
    QTimer::singleShot(0, qApp, [] {
      QWidget* focus = QApplication::focusWidget();
      if (!focus) return;
      QAccessibleEvent event(focus, QAccessible::Focus);
      QAccessible::updateAccessibility(&event);
    });
    return false;
  }

 private:
  bool told_ = false;
};

}  // namespace

void SayNow(const QString& text) {
  QObject* from = QApplication::focusWidget();
  if (!from) from = QApplication::activeWindow();
  if (!from || text.isEmpty()) return;
  QAccessibleValueChangeEvent event(from, text);
  QAccessible::updateAccessibility(&event);
}

void SayWhenFocused(QWidget* window, std::function<QString()> text) {
  constexpr char kSayOnFocus[] = "contabrioSayOnFocus";
  auto* say = static_cast<SayOnFocus*>(window->property(kSayOnFocus).value<QObject*>());
  if (!say) {
    say = new SayOnFocus(window);
    window->setProperty(kSayOnFocus, QVariant::fromValue<QObject*>(say));
  }
  say->Set(std::move(text));
}

void FocusedNameChanged(QWidget* control) {
  // Once for all the changes of the moment (a language switch names every
  // control more than once).
  if (control->property(kNamePending).toBool()) return;
  control->setProperty(kNamePending, true);
  QPointer<QWidget> changed(control);
  QTimer::singleShot(0, control, [changed] {
    if (!changed) return;
    changed->setProperty(kNamePending, false);
    if (!changed->hasFocus()) return;
    if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(changed))
      SayNow(accessible->text(QAccessible::Name));
  });
}

bool ActiveForReaders(const QWidget* window) {
  const QWidget* focus = QApplication::focusWidget();
  return window == QApplication::activeWindow() && (!focus || focus->window() == window);
}

void TellTheFirstReaderTheFocus() {
  static FirstReader reader;
  static const bool installed = (qApp->installNativeEventFilter(&reader), true);
  Q_UNUSED(installed);
}

}  // namespace contabrio::view
