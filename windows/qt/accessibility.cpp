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

#include "windows/qt/label.h"
#include "windows/qt/look.h"
#include "windows/qt/reader_events.h"
#include "windows/qt/text_box.h"
#include "windows/qt/view.h"

namespace contabrio::view {
namespace {

constexpr char kNamedAlone[] = "contabrioNamedAlone";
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
    state.active = ActiveForReaders(widget());
    return state;
  }
};

// A one-line text box: its text, caret and selection, read and edited. An
// edit made through it is the player's, and reaches the model.
class TextBoxAccessible : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
 public:
  explicit TextBoxAccessible(TextBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
      return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Box()->control().text();
    return QAccessibleWidget::text(t);
  }
  void setText(QAccessible::Text t, const QString& text) override {
    if (t != QAccessible::Value) {
      QAccessibleWidget::setText(t, text);
      return;
    }
    if (!Box()->control().isReadOnly())
      Box()->control().replace(0, characterCount(), FromBus(text));
  }

  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    if (widget()->property(kNamedAlone).toBool())
      match &= ~QAccessible::Relation(QAccessible::Label);
    return QAccessibleWidget::relations(match);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    if (Box()->control().isReadOnly())
      state.readOnly = true;
    else
      state.editable = true;
    state.selectableText = true;
    return state;
  }

  // QAccessibleTextInterface
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index != 0) return;
    // No selection reads as [-1, -1), as a line edit's does.
    if (!Box()->control().hasSelectedText()) {
      *start = *end = -1;
      return;
    }
    *start = Box()->control().selectionStart();
    *end = Box()->control().selectionEnd();
  }
  int selectionCount() const override { return Box()->control().hasSelectedText() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0) Box()->control().deselect();
  }
  void setSelection(int index, int start, int end) override {
    if (index != 0) return;
    start = Clamped(start);
    Box()->control().setSelection(start, Clamped(end) - start);
  }
  int cursorPosition() const override { return Box()->control().cursor(); }
  void setCursorPosition(int position) override { Box()->control().setCursorPosition(position); }
  QString text(int start, int end) const override {
    start = Clamped(start);
    end = Clamped(end);
    if (end < start) return {};
    return Box()->control().text().mid(start, end - start);
  }
  int characterCount() const override { return Box()->control().size(); }
  QRect characterRect(int offset) const override {
    const QRect r = Box()->characterRect(offset);
    return r.isEmpty() ? QRect() : r.translated(Box()->mapToGlobal(QPoint(0, 0)));
  }
  int offsetAtPoint(const QPoint& point) const override {
    // No screen is wider than this; beyond it the sums below would overflow.
    constexpr int kFar = 1 << 24;
    const QPoint near(std::clamp(point.x(), -kFar, kFar), std::clamp(point.y(), -kFar, kFar));
    return Box()->positionAt(Box()->mapFromGlobal(near));
  }
  void scrollToSubstring(int start, int end) override {
    Box()->control().setCursorPosition(end);
    Box()->control().setCursorPosition(start);
  }
  // One run of no attributes over the whole text. A reader walks the text
  // run by run: an empty run at each offset made it stop one character
  // short of the end ("10" read as "1").
  // It carries the text's language, from which a reader may pick a voice.
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    const QString language = QLocale::languageToCode(widget()->locale().language());
    return QStringLiteral("language:%1;").arg(language);
  }

  // The control reads every boundary itself: Qt's own reading does not
  // return at the end of a text, and goes over the whole of a long one.
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                       int* end) const override {
    return Box()->control().textAt(offset, type, start, end);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                           int* end) const override {
    return Box()->control().textBefore(offset, type, start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                          int* end) const override {
    return Box()->control().textAfter(offset, type, start, end);
  }

  // QAccessibleEditableTextInterface
  void deleteText(int start, int end) override {
    if (!Box()->control().isReadOnly()) Box()->control().replace(start, end, QString());
  }
  void insertText(int offset, const QString& text) override {
    if (!Box()->control().isReadOnly()) Box()->control().replace(offset, offset, FromBus(text));
  }
  void replaceText(int start, int end, const QString& text) override {
    if (!Box()->control().isReadOnly()) Box()->control().replace(start, end, FromBus(text));
  }

 private:
  TextBox* Box() const { return static_cast<TextBox*>(widget()); }
  int Clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }
  // A text as the bus can carry it: no NUL, which ends a string there, and
  // no lone surrogate, which UTF-8 cannot hold. Either is memory read past
  // the end of what was sent (Qt's bridge takes a length from the caller).
  static QString FromBus(const QString& text) {
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
      const QChar c = text[i];
      if (c.isNull()) break;
      if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        clean += c;
        clean += text[++i];
      } else if (!c.isSurrogate()) {
        clean += c;
      }
    }
    return clean;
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
  if (key == QLatin1String(TextBox::staticMetaObject.className()))
    return new TextBoxAccessible(static_cast<TextBox*>(object));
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

void NameAlone(QWidget* box) { box->setProperty(kNamedAlone, true); }

void LabelTheWindow(QWidget* label, QWidget* window) {
  label->setProperty(kLabelledWindow, QVariant::fromValue(window));
}

void SetSpokenLanguage(QWidget* window, bool italian) {
  window->setLocale(italian ? QLocale(QLocale::Italian, QLocale::Italy)
                            : QLocale(QLocale::English, QLocale::UnitedKingdom));
  // A drop-down menu is a window of its own, which inherits no locale.
  for (QMenu* menu : window->findChildren<QMenu*>()) menu->setLocale(window->locale());
}

}  // namespace contabrio::view
