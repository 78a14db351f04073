// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "windows/qt/look.h"
#include "windows/qt/text_box.h"
#include "windows/qt/view.h"

namespace contabrio::view {
namespace {

class WindowAccessible : public QAccessibleWidget {
 public:
  explicit WindowAccessible(FormWindow* window)
      : QAccessibleWidget(window, window->Design().role == WindowRole::Main
                                      ? QAccessible::Window
                                      : QAccessible::Dialog) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    // Qt's widgets leave the modal state to dialogs of their own.
    state.modal = widget()->windowModality() != Qt::NonModal;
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
    if (t == QAccessible::Value) return Box()->text();
    return QAccessibleWidget::text(t);
  }
  void setText(QAccessible::Text t, const QString& text) override {
    if (t != QAccessible::Value) {
      QAccessibleWidget::setText(t, text);
      return;
    }
    if (!Box()->isReadOnly()) Box()->replace(0, characterCount(), text);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    if (Box()->isReadOnly()) state.readOnly = true;
    else state.editable = true;
    state.selectableText = true;
    return state;
  }

  // QAccessibleTextInterface
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index != 0 || !Box()->hasSelectedText()) return;
    *start = Box()->selectionStart();
    *end = Box()->selectionEnd();
  }
  int selectionCount() const override { return Box()->hasSelectedText() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0) Box()->deselect();
  }
  void setSelection(int index, int start, int end) override {
    if (index == 0) Box()->setSelection(start, end - start);
  }
  int cursorPosition() const override { return Box()->cursorPosition(); }
  void setCursorPosition(int position) override { Box()->setCursorPosition(position); }
  QString text(int start, int end) const override {
    if (start < 0 || end < start) return {};
    return Box()->text().mid(start, end - start);
  }
  int characterCount() const override { return static_cast<int>(Box()->text().size()); }
  QRect characterRect(int offset) const override {
    const QRect r = Box()->characterRect(offset);
    return r.isEmpty() ? QRect() : r.translated(Box()->mapToGlobal(QPoint(0, 0)));
  }
  int offsetAtPoint(const QPoint& point) const override {
    return Box()->positionAt(Box()->mapFromGlobal(point));
  }
  void scrollToSubstring(int start, int end) override {
    Box()->setCursorPosition(end);
    Box()->setCursorPosition(start);
  }
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;
    return {};
  }

  // Characters and words are found around the offset, so that a screen
  // reader following the caret does not go over the whole of a long text.
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                       int* end) const override {
    const int n = characterCount();
    if (type == QAccessible::CharBoundary) {
      if (offset < 0 || offset >= n) return Empty(start, end);
      *start = Box()->previousGrapheme(Box()->nextGrapheme(offset));
      *end = Box()->nextGrapheme(offset);
      return text(*start, *end);
    }
    if (type == QAccessible::WordBoundary) {
      if (offset < 0 || offset > n || n == 0) return Empty(start, end);
      if (offset == n) offset = n - 1;
      *end = Box()->nextWord(offset);
      *start = Box()->previousWord(std::min(offset + 1, n));
      if (*start > offset) *start = Box()->previousWord(offset);
      return text(*start, *end);
    }
    return QAccessibleTextInterface::textAtOffset(offset, type, start, end);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                           int* end) const override {
    if (type == QAccessible::CharBoundary) {
      if (offset <= 0 || offset > characterCount()) return Empty(start, end);
      return textAtOffset(Box()->previousGrapheme(offset), type, start, end);
    }
    if (type == QAccessible::WordBoundary) {
      int at = 0, to = 0;
      textAtOffset(offset, type, &at, &to);
      if (at <= 0) return Empty(start, end);
      return textAtOffset(at - 1, type, start, end);
    }
    return QAccessibleTextInterface::textBeforeOffset(offset, type, start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                          int* end) const override {
    const int n = characterCount();
    if (type == QAccessible::CharBoundary) {
      if (offset < 0 || offset >= n) return Empty(start, end);
      const int next = Box()->nextGrapheme(offset);
      if (next >= n) return Empty(start, end);
      return textAtOffset(next, type, start, end);
    }
    if (type == QAccessible::WordBoundary) {
      int at = 0, to = 0;
      textAtOffset(offset, type, &at, &to);
      if (to >= n) return Empty(start, end);
      return textAtOffset(to, type, start, end);
    }
    return QAccessibleTextInterface::textAfterOffset(offset, type, start, end);
  }

  // QAccessibleEditableTextInterface
  void deleteText(int start, int end) override {
    if (!Box()->isReadOnly()) Box()->replace(start, end, QString());
  }
  void insertText(int offset, const QString& text) override {
    if (!Box()->isReadOnly()) Box()->replace(offset, offset, text);
  }
  void replaceText(int start, int end, const QString& text) override {
    if (!Box()->isReadOnly()) Box()->replace(start, end, text);
  }

 private:
  TextBox* Box() const { return static_cast<TextBox*>(widget()); }
  static QString Empty(int* start, int* end) {
    *start = *end = -1;
    return {};
  }
};

QAccessibleInterface* Roles(const QString& key, QObject* object) {
  // Asked once for each class of the object's ancestry, most derived first.
  if (key == QLatin1String(FormWindow::staticMetaObject.className()))
    return new WindowAccessible(static_cast<FormWindow*>(object));
  if (key == QLatin1String(TextBox::staticMetaObject.className()))
    return new TextBoxAccessible(static_cast<TextBox*>(object));
  if (key == QLatin1String(Group::staticMetaObject.className()))
    return new QAccessibleWidget(static_cast<Group*>(object), QAccessible::Grouping);
  return nullptr;
}

}  // namespace

void InstallAccessibleRoles() {
  static const bool installed = (QAccessible::installFactory(Roles), true);
  Q_UNUSED(installed);
}

QString LabelsText(const WindowModel& model, WindowId window) {
  QString text;
  int rowTop = -1;
  const auto& controls = model.Design(window).controls;
  for (std::uint8_t i = 0; i < controls.size(); ++i) {
    const ControlDesign& c = controls[i];
    if (c.kind != ControlKind::Label) continue;
    const std::string* caption = model.Peek({window, i});
    if (!caption || caption->empty()) continue;
    if (!text.isEmpty()) text += c.box.top == rowTop ? QLatin1Char(' ') : QLatin1Char('\n');
    text += ToQString(*caption).simplified();
    rowTop = c.box.top;
  }
  return text;
}

}  // namespace contabrio::view
