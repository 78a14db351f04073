// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QWindow>
#include <algorithm>

#include "textbox/text_box_accessible.h"
#include "windows/qt/form_window.h"
#include "windows/qt/label.h"

namespace contabrio::view {
namespace {

constexpr char kLabelledWindow[] = "contabrioLabelledWindow";

class WindowAccessible : public QAccessibleWidget {
 public:
  explicit WindowAccessible(FormWindow* window)
      : QAccessibleWidget(window, window->Design().role == WindowRole::Main ? QAccessible::Window
                                                                            : QAccessible::Dialog) {
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    // Qt's widgets leave the modal state to dialogs of their own.
    state.modal = widget()->windowModality() != Qt::NonModal;
    return state;
  }
};

// A label as Qt's own, in a relation with its window where the window says
// what it shows.
class LabelAccessible : public QAccessibleWidget {
 public:
  explicit LabelAccessible(Label* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    return state;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      return static_cast<Label*>(widget())->text();
    return QAccessibleWidget::text(t);
  }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    auto related = QAccessibleWidget::relations(match);
    auto* label = static_cast<Label*>(widget());
    if ((match & QAccessible::Labelled) && label->buddy())
      related.append(
          {QAccessible::queryAccessibleInterface(label->buddy()), QAccessible::Labelled});
    if (auto* window = label->property(kLabelledWindow).value<QWidget*>();
        window && (match & QAccessible::Labelled))
      related.append({QAccessible::queryAccessibleInterface(window), QAccessible::Labelled});
    return related;
  }
};

// An item of a drop-down menu, as Qt's own, that tells a reader its keys
// in the form it reads them ("<access key>;<path>;<shortcut>"): Qt gives
// the shortcut alone, which Orca takes for a path and does not say.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  MenuItemAccessible(QAction* action, QMenu* menu) : action_(action), menu_(menu) {}

  bool isValid() const override { return action_ && menu_; }
  QObject* object() const override { return action_; }
  QWindow* window() const override { return menu_ ? menu_->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return menu_ ? QAccessible::queryAccessibleInterface(menu_) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    if (t == QAccessible::Name) {
      QString name = action_->text();
      name.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
      return name.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    }
    if (t == QAccessible::Accelerator) return Shortcut();
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect r = menu_->actionGeometry(action_);
    return r.translated(menu_->mapToGlobal(QPoint(0, 0)));
  }
  QAccessible::Role role() const override {
    return action_ && action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
  }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) return state;
    state.invisible = !menu_->isVisible();
    state.disabled = !action_->isEnabled();
    state.focusable = true;
    if (menu_->activeAction() == action_ && menu_->isVisible())
      state.focused = state.selected = true;
    state.checkable = action_->isCheckable();
    state.checked = action_->isChecked();
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }

  // QAccessibleActionInterface
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    if (name == pressAction() && isValid() && action_->isEnabled()) action_->trigger();
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    if (name != pressAction() || Shortcut().isEmpty()) return {};
    return {QStringLiteral(";;") + Shortcut()};
  }

 private:
  QString Shortcut() const {
    return action_ ? action_->shortcut().toString(QKeySequence::NativeText) : QString();
  }
  QPointer<QAction> action_;
  QPointer<QMenu> menu_;
};

QAccessibleInterface* Roles(const QString& key, QObject* object) {
  // Asked once for each class of the object's ancestry, most derived first.
  if (key == QLatin1String(FormWindow::staticMetaObject.className()))
    return new WindowAccessible(static_cast<FormWindow*>(object));
  if (QAccessibleInterface* box = textbox::AccessibleTextBox(key, object)) return box;
  if (key == QLatin1String(Group::staticMetaObject.className()))
    return new QAccessibleWidget(static_cast<Group*>(object), QAccessible::Grouping);
  if (key == QLatin1String(QAction::staticMetaObject.className())) {
    auto* action = static_cast<QAction*>(object);
    for (QObject* shown : action->associatedObjects())
      if (auto* menu = qobject_cast<QMenu*>(shown)) return new MenuItemAccessible(action, menu);
    return nullptr;
  }
  if (key == QLatin1String(Label::staticMetaObject.className()))
    return new LabelAccessible(static_cast<Label*>(object));
  if (key == QLatin1String(Announcement::staticMetaObject.className()))
    return new QAccessibleWidget(static_cast<Announcement*>(object), QAccessible::Notification);
  return nullptr;
}

}  // namespace

void InstallAccessibleRoles() {
  static const bool installed = (QAccessible::installFactory(Roles), true);
  Q_UNUSED(installed);
}

void LabelTheWindow(QWidget* label, QWidget* window) {
  label->setProperty(kLabelledWindow, QVariant::fromValue(window));
}

void SetSpokenLanguage(QWidget* window, bool italian) {
  window->setLocale(italian ? QLocale(QLocale::Italian, QLocale::Italy)
                            : QLocale(QLocale::English, QLocale::UnitedKingdom));
}

}  // namespace contabrio::view
