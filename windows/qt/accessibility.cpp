// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/qt/accessibility.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QWindow>
#include <algorithm>

#include "textbox/text_box_accessible.h"
#include "windows/qt/form_window.h"
#include "windows/qt/label.h"
#include "windows/qt/read_only_text.h"
#include "windows/qt/reader_events.h"

namespace contabrio::view {
namespace {

// The name of the dynamic property through which LabelTheWindow leaves a window on a label and
// LabelAccessible::relations finds it again.
constexpr char kLabelledWindow[] = "contabrioLabelledWindow";

class WindowAccessible : public QAccessibleWidget {
 public:
  // The role is settled once, from the design, when the interface is made; only the state is
  // worked out anew at each request.
  explicit WindowAccessible(FormWindow* window)
      : QAccessibleWidget(window, window->Design().role == WindowRole::Main ? QAccessible::Window
                                                                            : QAccessible::Dialog) {
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    // Qt's widgets leave the modal state to dialogs of their own.
    state.modal = widget()->windowModality() != Qt::NonModal;
    // Whether the window counts as active is decided by ActiveForReaders and overrides what Qt's
    // state said.
    state.active = ActiveForReaders(widget());
    return state;
  }
};

// A read-only text of several lines, read as Qt reads its text edit: the
// text, caret and selection, pieces by Qt's own boundaries, each
// character's place. Nothing a reader sends edits it: its edits and a new
// value are taken and dropped (without an editable interface Qt's bridge
// would edit the value itself), and an offset outside the text reads
// nothing, where Qt's text edit reads and writes past its text.
class ReadOnlyTextAccessible : public QAccessibleWidget,
                               public QAccessibleTextInterface,
                               public QAccessibleEditableTextInterface {
 public:
  explicit ReadOnlyTextAccessible(ReadOnlyText* text)
      : QAccessibleWidget(text, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast to the exact base matters: with several bases each has its own address inside the
    // object, and the caller turns the void pointer straight back into the interface it asked for.
    // A plain `this` would point to the wrong part.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
      return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    // The value is the whole text, with line ends as newlines, the same form that text(start, end)
    // gives for a piece.
    if (t == QAccessible::Value) return Edit()->toPlainText();
    return QAccessibleWidget::text(t);
  }
  void setText(QAccessible::Text, const QString&) override {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.selectableText = true;
    state.multiLine = true;
    return state;
  }

  // QAccessibleTextInterface
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    // Without a selection the answer stays [0, 0), unlike the one-line text box, which answers
    // [-1, -1). With one, start is the lower end whichever way it was drawn.
    const QTextCursor cursor = Edit()->textCursor();
    if (index != 0 || !cursor.hasSelection()) return;
    *start = cursor.selectionStart();
    *end = cursor.selectionEnd();
  }
  int selectionCount() const override { return Edit()->textCursor().hasSelection() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index != 0) return;
    // textCursor() returns a copy, so the change shows only once the copy is set back. Clearing
    // leaves the caret where it was.
    QTextCursor cursor = Edit()->textCursor();
    cursor.clearSelection();
    Edit()->setTextCursor(cursor);
  }
  void setSelection(int index, int start, int end) override {
    if (index != 0) return;
    // The caret lands on `end`, so a start beyond the end selects backwards. Both are clamped
    // first, because QTextCursor refuses a position outside the document: in "abc" an end of 99
    // becomes 3.
    Edit()->setTextCursor(Range(Clamped(start), Clamped(end)));
  }
  int cursorPosition() const override { return Edit()->textCursor().position(); }
  void setCursorPosition(int position) override {
    QTextCursor cursor = Edit()->textCursor();
    // Moving the position without keeping the anchor also drops a selection.
    cursor.setPosition(Clamped(position));
    Edit()->setTextCursor(cursor);
  }
  QString text(int start, int end) const override {
    start = Clamped(start);
    end = Clamped(end);
    if (end <= start) return {};
    // A QTextCursor hands out paragraph ends as U+2029. Each is exchanged for one newline,
    // character for character, so offsets into the result still agree with offsets into the
    // document.
    return Range(start, end).selectedText().replace(QChar(QChar::ParagraphSeparator), u'\n');
  }
  int characterCount() const override {
    // A document counts a final paragraph end that is not part of the text: "abc" counts 4 and
    // gives 3, an empty one counts 1 and gives 0.
    return std::max(0, Edit()->document()->characterCount() - 1);
  }
  QRect characterRect(int offset) const override {
    // The offset just past the last character is a valid caret position but has no character,
    // hence no rectangle.
    if (offset < 0 || offset >= characterCount()) return {};
    const QTextBlock block = Edit()->document()->findBlock(offset);
    if (!block.isValid() || !block.layout()) return {};
    // A block's layout counts from the start of the block: offset 14 in a block that starts at 10
    // is its position 4.
    const QTextLine line = block.layout()->lineForTextPosition(offset - block.position());
    if (!line.isValid()) return {};
    const QFontMetrics metrics(Edit()->document()->defaultFont());
    const QPointF at = block.layout()->position();
    const int x = static_cast<int>(at.x() + line.cursorToX(offset - block.position()));
    // The top is found from the baseline, so that the rectangle fits the font and not the line.
    // With the baseline at 20, a descent of 4 and a height of 16 it runs from 8 to 24.
    const int y =
        static_cast<int>(at.y() + line.y() + line.ascent()) + metrics.descent() - metrics.height();
    // So far the place is in the document. Taking off the scroll values gives the place in the
    // viewport, and the viewport's own place on the screen is added last.
    const QRect r(x - Edit()->horizontalScrollBar()->value(),
                  y - Edit()->verticalScrollBar()->value(),
                  metrics.horizontalAdvance(text(offset, offset + 1)), metrics.height());
    return r.translated(Edit()->viewport()->mapToGlobal(QPoint(0, 0)));
  }
  int offsetAtPoint(const QPoint& point) const override {
    // No screen is wider than this; beyond it the sums below would overflow.
    constexpr int kFar = 1 << 24;
    const QPoint near(std::clamp(point.x(), -kFar, kFar), std::clamp(point.y(), -kFar, kFar));
    // The way of characterRect in reverse: screen to viewport, then the scroll values added to
    // reach the document.
    const QPoint in =
        Edit()->viewport()->mapFromGlobal(near) +
        QPoint(Edit()->horizontalScrollBar()->value(), Edit()->verticalScrollBar()->value());
    // An exact hit gives -1 where no text lies under the point, rather than the nearest character.
    return Edit()->document()->documentLayout()->hitTest(in, Qt::ExactHit);
  }
  void scrollToSubstring(int start, int end) override {
    // cursorRect answers in viewport coordinates, so both ends compare directly with the visible
    // rectangle. The cursors are copies that are not set back: this scrolls without moving caret
    // or selection.
    const QRect first = Edit()->cursorRect(Range(Clamped(start), Clamped(start)));
    const QRect last = Edit()->cursorRect(Range(Clamped(end), Clamped(end)));
    const QRect wanted = first.united(last), shown = Edit()->viewport()->rect();
    // Moves a bar just far enough for an edge that lies outside: with 0 to 100 shown, a high edge
    // at 130 scrolls on by 30 and a low edge at -20 back by 20. A range already in view moves
    // nothing.
    const auto bring = [](QScrollBar* bar, int low, int high, int shownLow, int shownHigh) {
      if (high > shownHigh) bar->setValue(bar->value() + high - shownHigh);
      if (low < shownLow) bar->setValue(bar->value() - (shownLow - low));
    };
    bring(Edit()->horizontalScrollBar(), wanted.left(), wanted.right(), shown.left(),
          shown.right());
    bring(Edit()->verticalScrollBar(), wanted.top(), wanted.bottom(), shown.top(), shown.bottom());
  }
  // One run over the whole text, with its language, as a text box's.
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    // The locale comes from SetSpokenLanguage through the window, so an Italian window gives
    // "language:it;".
    const QString language = QLocale::languageToCode(widget()->locale().language());
    return QStringLiteral("language:%1;").arg(language);
  }
  // Two negative offsets have a meaning of their own: -2 is the caret and -1 the end of the text.
  // They are replaced before the range check, which would otherwise turn them away. An offset
  // equal to the length passes, as the caret can stand there: in a text of 5 characters 5 is read
  // and 6 gives nothing.
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                       int* end) const override {
    const int n = characterCount();
    if (offset == -2) offset = cursorPosition();
    if (offset == -1) offset = n;
    if (n == 0 || offset < 0 || offset > n) return Nothing(start, end);
    QTextCursor cursor = Edit()->textCursor();
    cursor.setPosition(offset);
    // The helper works on the cursor it is given, a copy, so the visible caret stays. Its bounds
    // are clamped because the document goes on one position past the text.
    const QPair<int, int> piece = QAccessible::qAccessibleTextBoundaryHelper(cursor, type);
    *start = Clamped(piece.first);
    *end = std::max(*start, Clamped(piece.second));
    return text(*start, *end);
  }
  // Finds the piece that holds the offset, then reads the piece at the character before it. In
  // "10", offset 1 by character is [1, 2), so offset 0 is read and gives "1". A start of 0 means
  // there is nothing before, and -1 that the offset itself read nothing.
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                           int* end) const override {
    int at = 0, to = 0;
    textAtOffset(offset, type, &at, &to);
    if (at <= 0) return Nothing(start, end);
    return textAtOffset(at - 1, type, start, end);
  }
  // Reads on from where the piece at the offset ends. In "10", offset 0 by character ends at 1 and
  // gives "0"; offset 1 ends at 2, the length, and gives nothing. Without a boundary the piece is
  // the whole text, which has nothing after it.
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                          int* end) const override {
    int at = 0, to = 0;
    textAtOffset(offset, type, &at, &to);
    if (to < 0 || to >= characterCount() || type == QAccessible::NoBoundary)
      return Nothing(start, end);
    return textAtOffset(to, type, start, end);
  }

  // QAccessibleEditableTextInterface: the text is read-only.
  void deleteText(int, int) override {}
  void insertText(int, const QString&) override {}
  void replaceText(int, int, const QString&) override {}

 private:
  QTextEdit* Edit() const { return static_cast<QTextEdit*>(widget()); }
  // characterCount() is at least 0, so the bounds given to std::clamp are always in order.
  int Clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }
  // Builds a selection without showing it: the edit changes only if the caller sets the cursor.
  // Both offsets must already be clamped.
  QTextCursor Range(int anchor, int position) const {
    QTextCursor cursor = Edit()->textCursor();
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    return cursor;
  }
  // The mark of an empty answer is [-1, -1). textBeforeOffset and textAfterOffset test for it on
  // their inner call to textAtOffset, so it must stay negative.
  static QString Nothing(int* start, int* end) {
    *start = *end = -1;
    return {};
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
    // An accessible name set on the label wins; the text it shows serves only when there is none.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      return static_cast<Label*>(widget())->text();
    return QAccessibleWidget::text(t);
  }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    auto related = QAccessibleWidget::relations(match);
    auto* label = static_cast<Label*>(widget());
    // `match` is a mask of the relations asked for, so each one is added only if wanted. NameAlone
    // takes away the box's side of this relation, not the label's side given here.
    if ((match & QAccessible::Labelled) && label->buddy())
      related.append(
          {QAccessible::queryAccessibleInterface(label->buddy()), QAccessible::Labelled});
    // On a label that LabelTheWindow was not called for the property is empty and converts to a
    // null pointer, which adds nothing.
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

  // The interface can outlive the action or the menu, so the methods that use either test for it
  // first.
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
      // A double ampersand stands for a real one and a single one marks the access key. The pairs
      // are set aside before the single ones are removed, since otherwise both would go: "&Save &&
      // Exit" becomes "Save & Exit".
      name.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
      return name.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    }
    if (t == QAccessible::Accelerator) return Shortcut();
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    // The geometry is in the menu's coordinates, while a reader expects the screen's.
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
    // The keyboard focus does not rest on an action, so the item highlighted in an open menu is
    // the one reported as focused.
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
    // pressAction() is a translated text; the names given out, the one compared here and the one
    // in keyBindingsForAction all come from the same call and therefore agree. A disabled item
    // ignores the request.
    if (name == pressAction() && isValid() && action_->isEnabled()) action_->trigger();
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    if (name != pressAction() || Shortcut().isEmpty()) return {};
    // The access key and the path are left empty but keep their semicolons, so the shortcut is
    // third: F2 gives ";;F2". The accelerator text above gives "F2" alone.
    return {QStringLiteral(";;") + Shortcut()};
  }

 private:
  QString Shortcut() const {
    return action_ ? action_->shortcut().toString(QKeySequence::NativeText) : QString();
  }
  // A QPointer becomes null by itself when its object is deleted, which is what isValid() relies
  // on.
  QPointer<QAction> action_;
  QPointer<QMenu> menu_;
};

QAccessibleInterface* Roles(const QString& key, QObject* object) {
  // Asked once for each class of the object's ancestry, most derived first.
  if (key == QLatin1String(FormWindow::staticMetaObject.className()))
    return new WindowAccessible(static_cast<FormWindow*>(object));
  // The text box module knows its own class and answers null for others, so the search goes on
  // below.
  if (QAccessibleInterface* box = textbox::AccessibleTextBox(key, object)) return box;
  if (key == QLatin1String(ReadOnlyText::staticMetaObject.className()))
    return new ReadOnlyTextAccessible(static_cast<ReadOnlyText*>(object));
  if (key == QLatin1String(Group::staticMetaObject.className()))
    return new QAccessibleWidget(static_cast<Group*>(object), QAccessible::Grouping);
  if (key == QLatin1String(QAction::staticMetaObject.className())) {
    auto* action = static_cast<QAction*>(object);
    // An action gets an interface here only if a drop-down menu shows it, and the first such menu
    // becomes its parent. An action found in no menu is left to others.
    for (QObject* shown : action->associatedObjects())
      if (auto* menu = qobject_cast<QMenu*>(shown)) return new MenuItemAccessible(action, menu);
    return nullptr;
  }
  if (key == QLatin1String(Label::staticMetaObject.className()))
    return new LabelAccessible(static_cast<Label*>(object));
  if (key == QLatin1String(Announcement::staticMetaObject.className()))
    return new QAccessibleWidget(static_cast<Announcement*>(object), QAccessible::Notification);
  // Null is no refusal of the object: Qt goes on asking, with the next class of its ancestry.
  return nullptr;
}

}  // namespace

void InstallAccessibleRoles() {
  // A local static is initialised once, so later calls install nothing. The comma gives the void
  // call a value to store. Roles asks for text boxes too, so InstallAccessibleTextBox is not
  // needed beside it.
  static const bool installed = (QAccessible::installFactory(Roles), true);
  Q_UNUSED(installed);
}

void LabelTheWindow(QWidget* label, QWidget* window) {
  // The property is read each time relations are asked for, so this may be called before or after
  // the label's interface exists; a later call replaces the window. It holds a plain pointer: the
  // window must live as long as the label can be asked.
  label->setProperty(kLabelledWindow, QVariant::fromValue(window));
}

void SetSpokenLanguage(QWidget* window, bool italian) {
  // Child widgets without a locale of their own take over the window's, which is how the texts
  // inside come to name their language in attributes(). It has to be called again when the display
  // language changes.
  window->setLocale(italian ? QLocale(QLocale::Italian, QLocale::Italy)
                            : QLocale(QLocale::English, QLocale::UnitedKingdom));
  // A drop-down menu is a window of its own, which inherits no locale.
  for (QMenu* menu : window->findChildren<QMenu*>()) menu->setLocale(window->locale());
}

}  // namespace contabrio::view
