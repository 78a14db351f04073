// SPDX-License-Identifier: GPL-3.0-or-later
#include "textbox/text_box_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLocale>
#include <algorithm>

#include "textbox/text_box.h"

namespace contabrio::textbox {
namespace {

constexpr char kNamedAlone[] = "contabrioNamedAlone";

// A one-line text box: its text, caret and selection, read and edited. An
// edit made through it is the user's, told as a typed one is.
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

}  // namespace

QAccessibleInterface* AccessibleTextBox(const QString& key, QObject* object) {
  if (key == QLatin1String(TextBox::staticMetaObject.className()))
    return new TextBoxAccessible(static_cast<TextBox*>(object));
  return nullptr;
}

void InstallAccessibleTextBox() {
  static const bool installed = (QAccessible::installFactory(AccessibleTextBox), true);
  Q_UNUSED(installed);
}

void NameAlone(QWidget* box) { box->setProperty(kNamedAlone, true); }

}  // namespace contabrio::textbox
