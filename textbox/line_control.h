// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The editing half of a one-line text box, without any widget: the text,
// the caret and the anchor of the selection, undo and redo, the length
// limit, the grapheme, word and sentence boundaries, the clipboard and the
// keys. The box over it lays out, draws and takes the mouse and input
// methods. Each change ends in one `updated` notification, after the
// control's state is whole again.
//
// Every boundary is found in a window around the position, so that nothing
// a key does goes over the whole of a long text beyond plain string work.

#include <QAccessible>
#include <QClipboard>
#include <QKeySequence>
#include <QObject>
#include <QString>
#include <algorithm>
#include <vector>

class QKeyEvent;

namespace contabrio::textbox {

class LineControl : public QObject {
  Q_OBJECT
 public:
  // What one change did, told once it is done.
  struct Update {
    int oldCursor = 0, oldAnchor = 0;
    bool textChanged = false;
    bool byPlayer = false;   // typing, deleting, pasting, undo and redo
    bool wholeText = false;  // the program replaced the whole text
    int position = 0;        // where the text changed
    QString removed, inserted;
  };
  explicit LineControl(QObject* parent = nullptr) : QObject(parent) {}

  const QString& text() const { return text_; }
  int size() const { return static_cast<int>(text_.size()); }
  // Replaces the whole text as the program does: the caret goes to the end
  // and the undo history is cleared.
  void setText(const QString& text);
  int maxLength() const { return maxLength_; }
  void setMaxLength(int length);
  bool isReadOnly() const { return readOnly_; }
  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
  // The direction of the paragraph, from its first strong character; left
  // to right when it has none.
  bool hasDirection() const { return firstStrong_ < size(); }
  Qt::LayoutDirection direction() const { return rightToLeft_ ? Qt::RightToLeft : Qt::LeftToRight; }

  int cursor() const { return cursor_; }
  int anchor() const { return anchor_; }
  void setCursorPosition(int position) { MoveCursor(Clamp(position), false); }
  void MoveCursor(int position, bool mark);
  // `length` units from `start`, backwards when negative; clamped to the text.
  void setSelection(int start, int length);
  bool hasSelectedText() const { return anchor_ != cursor_; }
  QString selectedText() const;
  int selectionStart() const { return std::min(anchor_, cursor_); }
  int selectionEnd() const { return std::max(anchor_, cursor_); }
  void selectAll() { setSelection(0, size()); }
  void deselect() { setSelection(cursor_, 0); }

  // The player's edits. `insert` puts text in place of the selection as
  // one undo step; `type` as typing, which joins the typing before it.
  void insert(const QString& text);
  void type(const QString& text);
  // Typing in place of units [start, end), as an input method commits.
  void typeOver(int start, int end, const QString& text);
  void replace(int start, int end, const QString& text);
  void removeSelection();
  void backspace();
  void del();
  void undo();
  void redo();
  bool isUndoAvailable() const { return !undo_.empty(); }
  bool isRedoAvailable() const { return !redo_.empty(); }
  // The next edit is an undo step of its own (the caret was put elsewhere).
  void separate() { separate_ = true; }

  void copy() const;
  void cut();
  void paste(QClipboard::Mode mode = QClipboard::Clipboard);
  // A selection made by the player is the X11 selection too.
  void setSelectionClipboard() const;

  // A key, as the platform binds it; false when it is not the control's.
  bool processKey(QKeyEvent* event);
  // Whether the control takes the key before the window's shortcuts do.
  bool usedAsShortcut(const QKeyEvent& event) const;

  int nextGrapheme(int position) const;
  int previousGrapheme(int position) const;
  int nextWord(int position) const;
  int previousWord(int position) const;
  // The word under `position` for a double click, without the spaces
  // after it: [*start, *end).
  void wordAt(int position, int* start, int* end) const;

  // What a screen reader reads at, before and after an offset (-1 the end,
  // -2 the caret), by grapheme, word, sentence, line, paragraph or whole.
  QString textAt(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const;
  QString textBefore(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const;
  QString textAfter(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const;

 signals:
  void updated(const LineControl::Update& update);

 private:
  // One change of the text, as undo and redo replay it.
  struct Edit {
    enum class Kind { Typing, Backward, Forward, Other };
    int position;
    QString removed, inserted;
    int cursorBefore, anchorBefore;
    Kind kind;
  };

  int Clamp(qint64 position) const {
    return static_cast<int>(std::clamp<qint64>(position, 0, text_.size()));
  }
  bool Key(QKeyEvent* event);
  void Change(int start, int end, const QString& inserted, Edit::Kind kind);
  void Replay(bool redo);
  void Replace(int position, int length, const QString& inserted);
  void Moved(int oldCursor, int oldAnchor);
  // The start of an update: an edit's by the player, or a move's.
  Update Before(bool edit) const;
  int Boundary(int position, int direction, int type) const;
  int Offset(int offset) const;
  QString Piece(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const;

  QString text_;
  int cursor_ = 0;
  int anchor_ = 0;
  int maxLength_ = 32767;
  bool readOnly_ = false;
  bool rightToLeft_ = false;
  int firstStrong_ = 0;  // the first character with a direction, or the end
  std::vector<Edit> undo_, redo_;
  bool separate_ = true;
};

}  // namespace contabrio::textbox
