// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/qt/text_box.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>
#include <QTextCharFormat>
#include <algorithm>
#include <cmath>

namespace contabrio::view {
namespace {

// The space a line edit keeps between its frame's contents and the text.
constexpr int kHorizontalMargin = 2;
// Texts up to this length are laid out whole and scroll pixel by pixel as a
// line edit's do; a longer one is laid out a slice at a time.
constexpr int kWholeText = 1024;
// The most units one slice lays out, should its characters have no width:
// a thousand combining accents take Qt some milliseconds to lay out.
constexpr int kLongestSlice = 1024;
// The longest grapheme the caret steps over whole; a longer one (a pasted
// run of thousands of accents or joiners) is stepped through this many units
// at a time, so that no step looks at more.
constexpr int kLongestGrapheme = 256;
// How far around the caret an input method is shown the text.
constexpr int kSurrounding = 512;
// The pace of the scrolling while a drag is held past an edge.
constexpr int kDragScrollMs = 50;

// A line edit shows control characters and line breaks as spaces, one for
// one, so that positions in the text and in its picture stay the same.
void ShowControlsAsSpaces(QString& text) {
  // The loop overwrites characters in place and adds or drops none, so "a\nb" is drawn as "a b"
  // and unit 2 is still the b. The tab is left as it is and goes to the layout.
  for (QChar& c : text) {
    const char16_t u = c.unicode();
    if ((u < 0x20 && u != u'\t') || u == QChar::LineSeparator || u == QChar::ParagraphSeparator ||
        u == QChar::ObjectReplacementCharacter)
      c = QChar(u' ');
  }
}

// The characters a word movement stops at, besides white space.
bool WordSeparator(QChar c) {
  // The underscore is not in the list, so foo_bar counts as one word, while foo-bar is three
  // stops: foo, the hyphen and bar.
  switch (c.unicode()) {
    case '.': case ',': case '?': case '!': case '@': case '#': case '$': case ':': case ';':
    case '-': case '<': case '>': case '[': case ']': case '(': case ')': case '{': case '}':
    case '=': case '/': case '+': case '%': case '&': case '^': case '*': case '\'': case '"':
    case '`': case '~': case '|': case '\\':
      return true;
    default:
      return false;
  }
}

// Whether a key's text is text to type: printable, a format character (such
// as a zero-width joiner), private use or a pair of surrogates; never what
// Ctrl gives, but what AltGr gives.
bool TypedText(const QKeyEvent& e) {
  const QString text = e.text();
  if (text.isEmpty()) return false;
  const QChar c = text.front();
  // This test comes before the one on the modifiers, so a format character is typed even when the
  // key combination that gives it holds Ctrl.
  if (c.category() == QChar::Other_Format) return true;
  // The keypad flag is masked out so that Ctrl with a keypad key compares equal to plain Ctrl. The
  // comparison is for exactly Ctrl or Ctrl+Shift: AltGr, which Windows reports as Ctrl+Alt,
  // matches neither, and its character goes through.
  const Qt::KeyboardModifiers modifiers = e.modifiers() & ~Qt::KeypadModifier;
  if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
    return false;
  return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
         (c.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate());
}

// The caption with the first of the command's keys that nothing else takes.
QString WithShortcut(const QString& caption, QKeySequence::StandardKey key,
                     const TextBox::TakenKey& taken) {
  // QMenu shows what follows a tab in a caption as the shortcut column. With no predicate set, the
  // first binding is used; a command without bindings, such as one given UnknownKey, falls through
  // to the bare caption.
  for (const QKeySequence& keys : QKeySequence::keyBindings(key))
    if (!taken || !taken(keys))
      return caption + QLatin1Char('\t') + keys.toString(QKeySequence::NativeText);
  return caption;
}

// The first `length` units of a text, one fewer where the cut would leave
// the first half of a surrogate pair: the length limit keeps whole
// characters, never half of one, which is no character at all.
QString WholeCharacters(const QString& text, qsizetype length) {
  // Callers pass the room left under the length limit, which can be zero or less; then nothing
  // fits.
  if (length <= 0) return QString();
  if (text.size() <= length) return text;
  // For "ab" followed by an emoji of two units and a length of 3, the cut would fall between the
  // halves, so the length becomes 2 and "ab" is returned. The test reads one unit past the cut,
  // which exists because the line above has returned every text that fits.
  if (text.at(length - 1).isHighSurrogate() && text.at(length).isLowSurrogate()) --length;
  return text.left(length);
}

}  // namespace

TextBox::TextBox(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  setAttribute(Qt::WA_MacShowFocusRect);
  // Styles that light up a line edit under the pointer (the Windows ones) do
  // the same for the box.
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::IBeamCursor);
  setBackgroundRole(QPalette::Base);
  setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
  // The system's blink rate can change while the caret is blinking; the running timer would keep
  // the old pace. Without the focus there is no timer to restart.
  connect(QGuiApplication::styleHints(), &QStyleHints::cursorFlashTimeChanged, this, [this] {
    if (hasFocus()) RestartBlinking();
  });
}

TextBox::~TextBox() = default;

// ---- The text and the caret, as the program sets them.

void TextBox::setText(const QString& text) {
  // The program's way to set the text: unlike Change it emits textChanged but not textEdited, and
  // it empties both undo stacks, whose steps hold positions in the text that is being replaced.
  // The old text, caret and anchor are kept to tell afterwards what really changed.
  const QString old = text_;
  const int oldCursor = cursor_, oldAnchor = anchor_;
  text_ = WholeCharacters(text, maxLength_);
  preedit_.clear();
  undo_.clear();
  redo_.clear();
  separate_ = true;
  cursor_ = anchor_ = static_cast<int>(text_.size());
  start_ = 0;
  offset_ = 0;
  // This has to come before UpdateScroll: SliceFrom knows a cached layout by its start and width,
  // not by its text, and would measure the old one.
  Invalidate();
  UpdateScroll();
  update();
  if (old != text_) {
    QAccessibleTextUpdateEvent changed(this, 0, old, text_);
    QAccessible::updateAccessibility(&changed);
    QAccessibleValueChangeEvent value(this, text_);
    QAccessible::updateAccessibility(&value);
  }
  CursorOrSelectionChanged(oldCursor, oldAnchor);
  // The signal goes out last, when text, caret, scroll position and layout agree, because a slot
  // may read the box or set it again. Setting the text it already has emits nothing here, though
  // it still drops the undo history and moves the caret to the end.
  if (old != text_) emit textChanged(text_);
}

// A negative limit counts as 0. A text that is too long is cut by way of setText, so the undo
// history goes with it; a text that fits keeps its history, and Replay cuts what a later undo
// brings back.
void TextBox::setMaxLength(int length) {
  maxLength_ = std::max(0, length);
  if (text_.size() > maxLength_) setText(text_);
}

void TextBox::setReadOnly(bool readOnly) {
  if (readOnly_ == readOnly) return;
  readOnly_ = readOnly;
  // Without the attribute Qt sends the box no input method events, so no composition can begin in
  // a read-only text. RestartBlinking then reads the new readOnly_ and shows or hides the caret.
  setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
  RestartBlinking();
  update();
}

void TextBox::setAlignment(Qt::Alignment alignment) {
  // Only the horizontal part is kept, as LineRect centres the line vertically by itself. The
  // alignment shows only while the text is narrower than the box; see UpdateScroll.
  alignment_ = alignment & Qt::AlignHorizontal_Mask;
  UpdateScroll();
  update();
}

void TextBox::setCursorPosition(int position) {
  MoveCursor(std::clamp(position, 0, static_cast<int>(text_.size())), false);
}

void TextBox::setSelection(int start, int length) {
  const qint64 n = text_.size();
  const int oldCursor = cursor_, oldAnchor = anchor_;
  // The anchor stands at the start and the caret at the far end, so a negative length puts the
  // caret before the anchor. The end is worked out in 64 bits from the unclamped start: in a text
  // of 10, start -2 with length 5 selects 0 to 3, and start 4 with the largest int selects 4 to 10
  // instead of overflowing.
  anchor_ = static_cast<int>(std::clamp<qint64>(start, 0, n));
  cursor_ = static_cast<int>(std::clamp<qint64>(qint64{start} + length, 0, n));
  separate_ = true;
  CursorOrSelectionChanged(oldCursor, oldAnchor);
}

QString TextBox::selectedText() const {
  return text_.mid(selectionStart(), selectionEnd() - selectionStart());
}

void TextBox::selectAll() { setSelection(0, static_cast<int>(text_.size())); }

// The empty selection is made at the caret, so the caret stays put and the anchor comes to it.
void TextBox::deselect() { setSelection(cursor_, 0); }

void TextBox::home(bool mark) { MoveCursor(0, mark); }

void TextBox::end(bool mark) { MoveCursor(static_cast<int>(text_.size()), mark); }

// The position must already lie within the text; the callers clamp it or get it from functions
// that do. With mark the anchor stays behind and the selection stretches to the caret. Setting
// separate_ ends the running undo step even when the caret lands where it was, so typing after a
// caret key can be undone apart from the typing before it.
void TextBox::MoveCursor(int position, bool mark) {
  const int oldCursor = cursor_, oldAnchor = anchor_;
  cursor_ = position;
  if (!mark) anchor_ = position;
  separate_ = true;
  CursorOrSelectionChanged(oldCursor, oldAnchor);
}

// Called after caret and anchor have their new values, with the old ones passed in, so one place
// decides which events and signals are due. The selection is compared as a span whichever end the
// caret is at: going from caret 2, anchor 5 to caret 5, anchor 2 is a caret move but no change of
// selection.
void TextBox::CursorOrSelectionChanged(int oldCursor, int oldAnchor) {
  const bool moved = oldCursor != cursor_;
  const bool selection = std::minmax(oldCursor, oldAnchor) != std::minmax(cursor_, anchor_);
  if (!moved && !selection) return;
  UpdateScroll();
  if (moved) {
    RestartBlinking();
    QAccessibleTextCursorEvent caret(this, cursor_);
    QAccessible::updateAccessibility(&caret);
  }
  if (selection) {
    QAccessibleTextSelectionEvent selected(this, selectionStart(), selectionEnd());
    QAccessible::updateAccessibility(&selected);
  }
  update();
  updateMicroFocus();
  // Signals come after the scrolling, the repaint request and the accessibility events, so a slot
  // that changes the box again does not leave this call working on stale positions.
  if (moved) emit cursorPositionChanged(oldCursor, cursor_);
  if (selection) emit selectionChanged();
}

// ---- Editing.

void TextBox::insert(const QString& text) {
  // Takes the place of the selection, or goes in at the caret when there is none. The last
  // argument makes it count as the player's edit, so textEdited is emitted too.
  Change(selectionStart(), selectionEnd(), text, Edit::Kind::Other, true);
}

void TextBox::replace(int start, int end, const QString& text) {
  const int n = static_cast<int>(text_.size());
  // An end before the start becomes the start: replace(8, 3, text) in a text of 10 units inserts
  // at 8 and removes nothing.
  start = std::clamp(start, 0, n);
  end = std::clamp(end, start, n);
  separate_ = true;
  Change(start, end, text, Edit::Kind::Other, true);
}

// Every edit that goes on the undo stack passes through here: typing, deleting, pasting and input
// method commits. It expects 0 <= start <= end <= the text's size and does not look at readOnly_;
// callers that must honour it test it before calling.
void TextBox::Change(int start, int end, const QString& text, Edit::Kind kind, bool byPlayer) {
  const int oldCursor = cursor_, oldAnchor = anchor_;
  // The room is counted as if the range were already gone: with a limit of 10 and a text of 9,
  // replacing 2 units leaves 10 - 7 = 3. Text beyond the room is dropped, so typing into a full
  // box ends at the return below, with no undo step and no signal.
  const int room = maxLength_ - (static_cast<int>(text_.size()) - (end - start));
  const QString inserted = WholeCharacters(text, room);
  const QString removed = text_.mid(start, end - start);
  if (removed.isEmpty() && inserted.isEmpty()) return;

  // The last step can be extended only while nothing has set separate_ since, and only by an edit
  // of its own kind. Kind Other is never merged.
  Edit* last = undo_.empty() || separate_ || kind == Edit::Kind::Other ? nullptr : &undo_.back();
  if (last && last->kind == kind && kind == Edit::Kind::Typing &&
      last->position + last->inserted.size() == start && removed.isEmpty()) {
    // Typing a at 4 and then b at 5 fits, since 4 + 1 = 5, and becomes one step that inserts "ab".
    // If the first letter replaced a selection, the step holds that text as well, and one undo
    // brings it back.
    last->inserted += inserted;
  } else if (last && last->kind == kind && kind == Edit::Kind::Backward && end == last->position &&
             inserted.isEmpty()) {
    // Backspace works towards the start: in "abc" it takes c at 2, then b, whose end is 2. The
    // step moves to position 1 and b goes in front, giving "bc" in reading order.
    last->position = start;
    last->removed.prepend(removed);
  } else if (last && last->kind == kind && kind == Edit::Kind::Forward && start == last->position &&
             inserted.isEmpty()) {
    // Delete leaves the caret where it is, so successive deletions share one position and the
    // removed pieces follow each other in order.
    last->removed += removed;
  } else {
    // The caret and anchor from before the edit go into the step, so that undo can bring back the
    // selection as well as the text. Merged edits keep those of the first one.
    undo_.push_back({start, removed, inserted, oldCursor, oldAnchor, kind});
  }
  // After an edit of kind Other the next typing starts its own step. After the other kinds the
  // step stays open for merging.
  separate_ = kind == Edit::Kind::Other;
  // The undone steps hold positions in the text as it was before this edit, so they cannot be
  // replayed after it.
  redo_.clear();

  text_.replace(start, end - start, inserted);
  // Set directly and not through MoveCursor, which would set separate_ and make every typed letter
  // an undo step of its own.
  cursor_ = anchor_ = start + static_cast<int>(inserted.size());
  Invalidate();
  // A replacement is reported as a removal followed by an insertion at the same position, the
  // order in which a reader has to apply them to its own picture of the text.
  if (!removed.isEmpty()) {
    QAccessibleTextRemoveEvent gone(this, start, removed);
    QAccessible::updateAccessibility(&gone);
  }
  if (!inserted.isEmpty()) {
    QAccessibleTextInsertEvent added(this, start, inserted);
    QAccessible::updateAccessibility(&added);
  }
  QAccessibleValueChangeEvent value(this, text_);
  QAccessible::updateAccessibility(&value);
  UpdateScroll();
  // Needed besides the call in CursorOrSelectionChanged, which restarts the blinking only if the
  // caret moved: Delete changes the text without moving it.
  RestartBlinking();
  update();
  CursorOrSelectionChanged(oldCursor, oldAnchor);
  emit textChanged(text_);
  if (byPlayer) emit textEdited(text_);
}

void TextBox::RemoveSelection(Edit::Kind kind) {
  if (hasSelectedText()) Change(selectionStart(), selectionEnd(), QString(), kind, true);
}

void TextBox::Backspace() {
  if (hasSelectedText()) {
    // Removing a selection is kind Other, so it is undone by itself and the next Backspace does
    // not join it.
    RemoveSelection(Edit::Kind::Other);
  } else if (cursor_ > 0) {
    // One character back, not the whole grapheme: an accent typed apart can
    // be taken back alone. A pair of surrogates is one character.
    int from = cursor_ - 1;
    if (from > 0 && text_[from].isLowSurrogate() && text_[from - 1].isHighSurrogate()) --from;
    Change(from, cursor_, QString(), Edit::Kind::Backward, true);
  }
}

// Unlike Backspace it takes the whole grapheme: with the caret before an e followed by a combining
// accent, Delete removes both units, while Backspace from behind them removes the accent alone.
void TextBox::Delete() {
  if (hasSelectedText()) RemoveSelection(Edit::Kind::Other);
  else if (cursor_ < text_.size())
    Change(cursor_, nextGrapheme(cursor_), QString(), Edit::Kind::Forward, true);
}

void TextBox::undo() { Replay(false); }
void TextBox::redo() { Replay(true); }

void TextBox::Replay(bool redo) {
  // Undo and redo are the same replacement run in opposite directions: a step leaves one stack, is
  // applied, and goes onto the other.
  std::vector<Edit>& from = redo ? redo_ : undo_;
  std::vector<Edit>& to = redo ? undo_ : redo_;
  if (readOnly_ || from.empty()) return;
  // A copy, because pop_back destroys the element and the references below point into the step.
  Edit edit = from.back();
  from.pop_back();
  const int oldCursor = cursor_, oldAnchor = anchor_;
  // What leaves the text and what comes into it. If "ab" was typed over "xyz" at 2, undo takes out
  // the 2 units at 2 and puts "xyz" there; redo takes out those 3 and puts "ab" back.
  QString& out = redo ? edit.removed : edit.inserted;
  QString& in = redo ? edit.inserted : edit.removed;
  // The limit may have come down since the edit: what comes back is cut to
  // it, and the step remembers what it put back.
  in = WholeCharacters(in, maxLength_ - (text_.size() - out.size()));
  text_.replace(edit.position, out.size(), in);
  if (redo) {
    cursor_ = anchor_ = edit.position + static_cast<int>(in.size());
  } else {
    cursor_ = edit.cursorBefore;
    anchor_ = edit.anchorBefore;
  }
  to.push_back(edit);
  // Without this, typing straight after an undo or redo could be merged into the step now on top
  // of the undo stack.
  separate_ = true;
  Invalidate();
  if (!out.isEmpty()) {
    QAccessibleTextRemoveEvent gone(this, edit.position, out);
    QAccessible::updateAccessibility(&gone);
  }
  if (!in.isEmpty()) {
    QAccessibleTextInsertEvent added(this, edit.position, in);
    QAccessible::updateAccessibility(&added);
  }
  QAccessibleValueChangeEvent value(this, text_);
  QAccessible::updateAccessibility(&value);
  UpdateScroll();
  update();
  CursorOrSelectionChanged(oldCursor, oldAnchor);
  emit textChanged(text_);
  emit textEdited(text_);
}

void TextBox::copy() const {
  if (hasSelectedText()) QGuiApplication::clipboard()->setText(selectedText());
}

void TextBox::cut() {
  if (readOnly_ || !hasSelectedText()) return;
  // Copying comes first, as it reads the selection that the removal then empties.
  copy();
  separate_ = true;
  RemoveSelection(Edit::Kind::Other);
}

void TextBox::paste() {
  if (readOnly_) return;
  const QString text = QGuiApplication::clipboard()->text();
  // With no text on the clipboard, a paste over a selection goes on and removes the selection;
  // with no selection either, there is nothing to do.
  if (text.isEmpty() && !hasSelectedText()) return;
  separate_ = true;
  Change(selectionStart(), selectionEnd(), text, Edit::Kind::Other, true);
}

void TextBox::SetSelectionClipboard() const {
  QClipboard* clipboard = QGuiApplication::clipboard();
  // Only X11-like systems have this second clipboard, which the middle button pastes from. An
  // empty selection leaves its contents alone, so clicking elsewhere does not lose what was
  // selected before.
  if (hasSelectedText() && clipboard->supportsSelection())
    clipboard->setText(selectedText(), QClipboard::Selection);
}

// ---- Graphemes and words.

int TextBox::Boundary(int position, int direction, int type) const {
  // Found in a window around the position, widened while the boundary found
  // is only the window's edge: the cost follows the grapheme or word, not
  // the whole text.
  const int n = static_cast<int>(text_.size());
  // The window reaches 64 units to either side, then 256, and there the search ends, since 256 is
  // the longest grapheme taken whole. So one step looks at no more than 512 units, however long
  // the text is.
  for (int reach = 64;; reach *= 4) {
    const int from = std::max(0, position - reach), to = std::min(n, position + reach);
    QTextBoundaryFinder finder(static_cast<QTextBoundaryFinder::BoundaryType>(type),
                               text_.constData() + from, to - from);
    finder.setPosition(position - from);
    const qsizetype found = direction > 0 ? finder.toNextBoundary() : finder.toPreviousBoundary();
    // The finder has no boundary further on in that direction, so the answer is the end of the
    // text on that side.
    if (found < 0) return direction > 0 ? n : 0;
    int at = from + static_cast<int>(found);
    // A boundary at the edge of the window proves nothing, because the finder takes the end of its
    // input for a boundary. It counts only where the window's edge is also the text's.
    const bool edge = direction > 0 ? (at == to && to < n) : (at == from && from > 0);
    if (!edge || (from == 0 && to == n)) return at;
    if (reach >= kLongestGrapheme) {
      // Inside an over-long grapheme: a step of the window's reach, never
      // between the halves of a surrogate pair.
      if (text_[at].isLowSurrogate() && text_[at - 1].isHighSurrogate()) at += direction;
      return at;
    }
  }
}

// Start and End ignore the position; they take it so that they have the same signature as the
// grapheme and word functions and fit into the table of moves in Handled.
int TextBox::Start(int) const { return 0; }

int TextBox::End(int) const { return static_cast<int>(text_.size()); }

int TextBox::nextGrapheme(int position) const {
  if (position >= text_.size()) return static_cast<int>(text_.size());
  return Boundary(std::max(0, position), 1, QTextBoundaryFinder::Grapheme);
}

// Gives the last boundary strictly before the position. Callers that want the last boundary at or
// before p therefore pass p + 1.
int TextBox::previousGrapheme(int position) const {
  if (position <= 0) return 0;
  return Boundary(std::min(position, static_cast<int>(text_.size())), -1,
                  QTextBoundaryFinder::Grapheme);
}

int TextBox::nextWord(int position) const {
  // To the start of the next word: over the rest of this word (or a run of
  // separators), then over the white space after it.
  const int n = static_cast<int>(text_.size());
  // In "foo, bar" the stops from 0 are 3 (the comma), 5 (the b, past the comma and the space) and
  // 8 (the end).
  int p = std::clamp(position, 0, n);
  if (p < n && WordSeparator(text_[p])) {
    while (p < n && WordSeparator(text_[p])) ++p;
  } else {
    while (p < n && !text_[p].isSpace() && !WordSeparator(text_[p])) ++p;
  }
  while (p < n && text_[p].isSpace()) ++p;
  return p;
}

int TextBox::previousWord(int position) const {
  // The mirror of nextWord, with the white space skipped first: in "foo, bar" the stops back from
  // 8 are 5, 3 and 0. Both functions thus stop at the starts of words and of separator runs.
  int p = std::clamp(position, 0, static_cast<int>(text_.size()));
  while (p > 0 && text_[p - 1].isSpace()) --p;
  if (p > 0 && WordSeparator(text_[p - 1])) {
    while (p > 0 && WordSeparator(text_[p - 1])) --p;
  } else {
    while (p > 0 && !text_[p - 1].isSpace() && !WordSeparator(text_[p - 1])) --p;
  }
  return p;
}

// ---- Keys.

bool TextBox::Handled(QKeyEvent* e) {
  // The caret's moves, with and without the selection following.
  struct Move {
    QKeySequence::StandardKey key;
    // Works out the new caret position from the present one; mark says whether the anchor stays
    // behind.
    int (TextBox::*to)(int) const;
    bool mark;
  };
  // The box has a single line, so the keys for a line and for a block do the same. Up and Down are
  // not here: they fall through as unhandled and reach the window.
  static constexpr Move kMoves[] = {
      {QKeySequence::MoveToStartOfLine, &TextBox::Start, false},
      {QKeySequence::MoveToStartOfBlock, &TextBox::Start, false},
      {QKeySequence::MoveToEndOfLine, &TextBox::End, false},
      {QKeySequence::MoveToEndOfBlock, &TextBox::End, false},
      {QKeySequence::SelectStartOfLine, &TextBox::Start, true},
      {QKeySequence::SelectStartOfBlock, &TextBox::Start, true},
      {QKeySequence::SelectEndOfLine, &TextBox::End, true},
      {QKeySequence::SelectEndOfBlock, &TextBox::End, true},
      {QKeySequence::MoveToNextChar, &TextBox::nextGrapheme, false},
      {QKeySequence::SelectNextChar, &TextBox::nextGrapheme, true},
      {QKeySequence::MoveToPreviousChar, &TextBox::previousGrapheme, false},
      {QKeySequence::SelectPreviousChar, &TextBox::previousGrapheme, true},
      {QKeySequence::MoveToNextWord, &TextBox::nextWord, false},
      {QKeySequence::SelectNextWord, &TextBox::nextWord, true},
      {QKeySequence::MoveToPreviousWord, &TextBox::previousWord, false},
      {QKeySequence::SelectPreviousWord, &TextBox::previousWord, true},
  };
  for (const Move& move : kMoves)
    if (e->matches(move.key)) {
      // The move counts from the caret even when it drops a selection: with 2 to 5 selected and
      // the caret at 5, the key for the next character goes to 6.
      MoveCursor((this->*move.to)(cursor_), move.mark);
      return true;
    }
  const int n = static_cast<int>(text_.size());
  if (e->matches(QKeySequence::Undo)) {
    undo();
  } else if (e->matches(QKeySequence::Redo)) {
    redo();
  } else if (e->matches(QKeySequence::SelectAll)) {
    selectAll();
    SetSelectionClipboard();
  } else if (e->matches(QKeySequence::Copy)) {
    copy();
  } else if (e->matches(QKeySequence::Paste)) {
    paste();
  } else if (e->matches(QKeySequence::Cut)) {
    cut();
  } else if (e->matches(QKeySequence::DeleteEndOfLine)) {
    if (!readOnly_ && cursor_ < n) {
      // Selecting the rest and cutting it puts the deleted text on the clipboard, and the undo
      // step remembers the selection, so undo brings the text back selected.
      setSelection(cursor_, n - cursor_);
      cut();
    }
  } else if (e->matches(QKeySequence::DeleteCompleteLine)) {
    if (!readOnly_ && n > 0) {
      selectAll();
      cut();
    }
  } else if (e->matches(QKeySequence::Delete)) {
    if (!readOnly_) Delete();
  } else if (e->matches(QKeySequence::DeleteEndOfWord)) {
    if (!readOnly_) {
      separate_ = true;
      // An existing selection is removed in place of the word. Without one, nextWord takes the
      // white space after the word along with it.
      if (hasSelectedText()) RemoveSelection(Edit::Kind::Other);
      else Change(cursor_, nextWord(cursor_), QString(), Edit::Kind::Other, true);
    }
  } else if (e->matches(QKeySequence::DeleteStartOfWord)) {
    if (!readOnly_) {
      separate_ = true;
      if (hasSelectedText()) RemoveSelection(Edit::Kind::Other);
      else Change(previousWord(cursor_), cursor_, QString(), Edit::Kind::Other, true);
    }
  } else if (e->matches(QKeySequence::Backspace) ||
             (e->key() == Qt::Key_Backspace &&
              !(e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)))) {
    if (!readOnly_) Backspace();
  } else {
    // Characters typed into a read-only box are reported as unhandled and go on to the parent. The
    // editing commands above are different: when read-only they change nothing but still count as
    // handled.
    if (readOnly_ || !TypedText(*e)) return false;
    Change(selectionStart(), selectionEnd(), e->text(), Edit::Kind::Typing, true);
  }
  return true;
}

// Answers Qt's ShortcutOverride question, asked before a shortcut fires. A yes makes the key
// arrive as an ordinary key press, where Handled deals with it, so what is listed here should have
// a counterpart there.
bool TextBox::UsedAsShortcut(const QKeyEvent& e) {
  // The keys the box takes for itself before the window's shortcuts would.
  static constexpr QKeySequence::StandardKey kOwn[] = {
      QKeySequence::Copy,           QKeySequence::Paste,
      QKeySequence::Cut,            QKeySequence::Redo,
      QKeySequence::Undo,           QKeySequence::MoveToNextWord,
      QKeySequence::MoveToPreviousWord, QKeySequence::MoveToStartOfLine,
      QKeySequence::MoveToEndOfLine, QKeySequence::MoveToStartOfBlock,
      QKeySequence::MoveToEndOfBlock, QKeySequence::SelectNextWord,
      QKeySequence::SelectPreviousWord, QKeySequence::SelectStartOfLine,
      QKeySequence::SelectEndOfLine, QKeySequence::SelectStartOfBlock,
      QKeySequence::SelectEndOfBlock, QKeySequence::SelectAll,
      QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord,
      QKeySequence::DeleteEndOfLine, QKeySequence::MoveToNextChar,
      QKeySequence::MoveToPreviousChar, QKeySequence::SelectNextChar,
      QKeySequence::SelectPreviousChar, QKeySequence::Delete,
  };
  for (QKeySequence::StandardKey key : kOwn)
    if (e.matches(key)) return true;
  const Qt::KeyboardModifiers modifiers = e.modifiers() & ~Qt::KeypadModifier;
  if (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier) {
    // Qt numbers the keys that give characters below Key_Escape and the special keys from there
    // on. So a shortcut on a bare letter does not fire while the box has the focus. Keys such as
    // Enter, Esc, Up and Down are not claimed and stay free for the window.
    if (e.key() < Qt::Key_Escape) return true;
    switch (e.key()) {
      case Qt::Key_Delete:
      case Qt::Key_Home:
      case Qt::Key_End:
      case Qt::Key_Backspace:
      case Qt::Key_Left:
      case Qt::Key_Right:
        return true;
      default:
        break;
    }
  }
  return false;
}

void TextBox::keyPressEvent(QKeyEvent* event) {
  // The state before the key, so that below only a selection this key made or changed goes to the
  // X11 selection, not one that was already there.
  const int oldCursor = cursor_, oldAnchor = anchor_;
  if (Handled(event)) {
    event->accept();
    // A selection made with the keys is the X11 selection too.
    if (hasSelectedText() && std::minmax(oldCursor, oldAnchor) != std::minmax(cursor_, anchor_))
      SetSelectionClipboard();
  } else {
    // Enter, Esc, the arrows up and down and the rest go on to the window.
    event->ignore();
  }
}

bool TextBox::event(QEvent* e) {
  if (e->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(e);
    // Accepting the override is what holds back the shortcut; an override that is not claimed
    // takes the normal way through QWidget.
    if (UsedAsShortcut(*key)) {
      key->accept();
      return true;
    }
  }
  return QWidget::event(e);
}

// ---- Input methods.

void TextBox::inputMethodEvent(QInputMethodEvent* e) {
  if (readOnly_) {
    e->ignore();
    return;
  }
  const int n = static_cast<int>(text_.size());
  if (!e->commitString().isEmpty() || e->replacementLength() > 0) {
    // A commit takes the place of the selection unless the input method names a range of its own.
    // That range is relative to the caret: with the caret at 5, start -2 and length 2 replace 3 to
    // 5.
    int from = selectionStart(), to = selectionEnd();
    if (e->replacementLength() > 0 || e->replacementStart() != 0) {
      // An input method hands on ranges it was given: anything may come.
      const qint64 start = qint64{cursor_} + e->replacementStart();
      from = static_cast<int>(std::clamp<qint64>(start, 0, n));
      to = static_cast<int>(std::clamp<qint64>(start + e->replacementLength(), from, n));
    }
    // The old composition has to go before Change, which lays the text out again: Lay would
    // otherwise put it next to the committed text that replaces it. The commit is of kind Typing,
    // so characters committed one after another join in one undo step.
    preedit_.clear();
    Change(from, to, e->commitString(), Edit::Kind::Typing, true);
  } else if (!e->preeditString().isEmpty() && hasSelectedText()) {
    // A composition that begins over a selection replaces it, as typing would. The selection is
    // removed now, since the composed text is shown at the caret while it is still being written.
    RemoveSelection(Edit::Kind::Other);
  }
  preedit_ = e->preeditString();
  // Without a Cursor attribute the caret stands behind the composed text.
  preeditCursor_ = static_cast<int>(preedit_.size());
  preeditFormats_.clear();
  for (const QInputMethodEvent::Attribute& a : e->attributes()) {
    if (a.type == QInputMethodEvent::Cursor) {
      preeditCursor_ = std::clamp(a.start, 0, static_cast<int>(preedit_.size()));
    } else if (a.type == QInputMethodEvent::TextFormat) {
      const QTextCharFormat format = qvariant_cast<QTextFormat>(a.value).toCharFormat();
      const qint64 size = preedit_.size();
      // Formats are clipped to the composed text: start -1 with length 3 in 4 units becomes start
      // 0 with length 2. The sum is made in 64 bits so that large values do not overflow.
      const qint64 start = std::clamp<qint64>(a.start, 0, size);
      const qint64 length = std::clamp<qint64>(qint64{a.start} + a.length, start, size) - start;
      if (format.isValid() && length > 0)
        preeditFormats_.append({static_cast<int>(start), static_cast<int>(length), format});
    } else if (a.type == QInputMethodEvent::Selection && preedit_.isEmpty()) {
      // The size is taken afresh, because a commit in this same event may have changed the text
      // since n was read. The attribute counts from the start of the text, unlike the replacement
      // range above.
      const qint64 size = text_.size();
      const int oldCursor = cursor_, oldAnchor = anchor_;
      anchor_ = static_cast<int>(std::clamp<qint64>(a.start, 0, size));
      cursor_ = static_cast<int>(std::clamp<qint64>(qint64{a.start} + a.length, 0, size));
      CursorOrSelectionChanged(oldCursor, oldAnchor);
    }
  }
  // An input method that sends no formats still gets its composed text underlined, to tell it
  // apart from text already entered.
  if (!preedit_.isEmpty() && preeditFormats_.isEmpty()) {
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    preeditFormats_.append({0, static_cast<int>(preedit_.size()), underline});
  }
  // Needed even when text_ did not change, since the composed text is part of the layout.
  Invalidate();
  UpdateScroll();
  RestartBlinking();
  update();
  updateMicroFocus();
  e->accept();
}

QVariant TextBox::inputMethodQuery(Qt::InputMethodQuery query) const {
  const int n = static_cast<int>(text_.size());
  // The surrounding text is a window around the caret, never the whole text.
  const int from = cursor_ - kSurrounding <= 0 ? 0 : previousGrapheme(cursor_ - kSurrounding + 1);
  // Both ends are moved outwards to a grapheme boundary. With the caret at 2000 in a long text,
  // the window begins at or just before 1488 and ends at or just after 2512.
  const int to = cursor_ + kSurrounding >= n ? n : nextGrapheme(cursor_ + kSurrounding - 1);
  switch (query) {
    case Qt::ImEnabled:
      return isEnabled() && !readOnly_;
    case Qt::ImCursorRectangle:
    case Qt::ImAnchorRectangle:
      return QRectF(cursorRect());
    case Qt::ImFont:
      return font();
    case Qt::ImCursorPosition:
      // Positions are relative to the window, to match ImSurroundingText; ImAbsolutePosition below
      // is the one that counts from the start of the text.
      return cursor_ - from;
    case Qt::ImAnchorPosition:
      // The anchor can lie far outside the window, as after Select All in a long text. It is
      // brought to the window's edge so that it remains a position in the text the input method
      // was given.
      return std::clamp(anchor_, from, to) - from;
    case Qt::ImSurroundingText:
      return text_.mid(from, to - from);
    case Qt::ImCurrentSelection: {
      const int s = std::clamp(selectionStart(), from, to), e = std::clamp(selectionEnd(), from, to);
      return text_.mid(s, e - s);
    }
    case Qt::ImMaximumTextLength:
      return maxLength_;
    case Qt::ImAbsolutePosition:
      return cursor_;
    case Qt::ImTextBeforeCursor:
      return text_.mid(from, cursor_ - from);
    case Qt::ImTextAfterCursor:
      return text_.mid(cursor_, to - cursor_);
    case Qt::ImHints:
      return static_cast<int>(inputMethodHints());
    case Qt::ImReadOnly:
      return readOnly_;
    default:
      return QWidget::inputMethodQuery(query);
  }
}

// ---- Layout and scrolling.

QRect TextBox::LineRect() const {
  // The same frame option as in paintEvent, so that the geometry used for scrolling and the mouse
  // agrees with the panel the style draws.
  QStyleOptionFrame frame;
  frame.initFrom(this);
  frame.rect = contentsRect();
  frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
  frame.midLineWidth = 0;
  frame.state |= QStyle::State_Sunken;
  const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &frame, this);
  const int height = LineHeight();
  // The line is centred with the odd pixel above it: 20 pixels of contents and a line of 15 give
  // (20 - 15 + 1) / 2 = 3. The width is at least 1, however narrow the box.
  return {r.x() + kHorizontalMargin, r.y() + (r.height() - height + 1) / 2,
          std::max(1, r.width() - 2 * kHorizontalMargin), height};
}

int TextBox::LineHeight() const {
  // A fallback font can make the line taller than the widget's own font does. Only a layout that
  // already exists is asked and none is made here, so LineRect can be used before there is a
  // slice.
  int height = fontMetrics().height();
  if (slice_.layout && slice_.layout->lineCount() > 0)
    height = std::max(height, static_cast<int>(std::lround(slice_.layout->lineAt(0).height())));
  return height;
}

bool TextBox::Whole() const { return text_.size() <= kWholeText; }

// To be called after a change to anything the layout is made from, such as the text, the composed
// text or the font, and before UpdateScroll. SliceFrom would otherwise go on handing out the old
// layout.
void TextBox::Invalidate() {
  slice_.layout.reset();
  slice_.from = slice_.to = -1;
}

// Lays out one piece of the text as a single line, with the composed text put in at the caret when
// the caret lies in the piece or at either end of it. Positions in the result are therefore not
// text positions; LayoutPosition and TextPosition convert between them.
std::unique_ptr<QTextLayout> TextBox::Lay(int from, int to) const {
  QString shown = text_.mid(from, to - from);
  ShowControlsAsSpaces(shown);
  const bool preedit = !preedit_.isEmpty() && cursor_ >= from && cursor_ <= to;
  if (preedit) shown.insert(cursor_ - from, preedit_);
  laidOut_ += shown.size();
  auto layout = std::make_unique<QTextLayout>(shown, font(), this);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setTextDirection(layoutDirection());
  layout->setTextOption(option);
  layout->setCacheEnabled(true);
  if (preedit) {
    QList<QTextLayout::FormatRange> formats = preeditFormats_;
    // The formats count from the start of the composed text. With the caret at 7 in a piece from
    // 5, a format at 0 belongs at 2 of the layout.
    for (QTextLayout::FormatRange& f : formats) f.start += cursor_ - from;
    layout->setFormats(formats);
  }
  layout->beginLayout();
  // One line is enough: nothing wraps, and line breaks have been turned into spaces. The other
  // methods rely on this when they ask for lineAt(0).
  layout->createLine();
  layout->endLayout();
  return layout;
}

// The layout is thrown away after measuring, and the cached slice stays as it is.
qreal TextBox::Width(int from, int to) const {
  return Lay(from, to)->lineAt(0).naturalTextWidth();
}

// Gives the cached slice, laid out anew only when it starts elsewhere or is too narrow while it
// could still grow. The reference is to the one cache, so another call with a different start or
// width may change what it shows. A short text is laid out in one piece from 0.
const TextBox::Slice& TextBox::SliceFrom(int from, qreal minimumWidth) const {
  const int n = static_cast<int>(text_.size());
  if (slice_.layout && slice_.from == from &&
      (slice_.width >= minimumWidth || slice_.to == n || slice_.to - slice_.from >= kLongestSlice))
    return slice_;
  if (Whole()) from = 0;
  // A first guess from the font's average width, doubled until the slice
  // reaches past the width wanted or the end of the text.
  const int average = std::max(1, fontMetrics().averageCharWidth());
  // For 200 pixels and an average character of 8 the first try is 25 + 16 = 41 units. If that is
  // too narrow, the tries go on with 82, 164, 328, 656 and at last 1024.
  int length = Whole() ? n : std::max(32, static_cast<int>(minimumWidth) / average + 16);
  for (;;) {
    int to = std::min(n, from + length);
    if (to < n) {
      // The cut is moved back to the last grapheme boundary at or before it, so that an accent is
      // not parted from its letter. If that leaves nothing, the slice takes the one grapheme at
      // its start, as an empty slice would stop the view from advancing.
      const int cut = previousGrapheme(to + 1);
      to = cut > from ? cut : nextGrapheme(from);
    }
    slice_.layout = Lay(from, to);
    slice_.from = from;
    slice_.to = to;
    slice_.width = slice_.layout->lineAt(0).naturalTextWidth();
    if (slice_.width >= minimumWidth || to == n || length >= kLongestSlice) break;
    length = std::min(kLongestSlice, length * 2);
  }
  return slice_;
}

// From a position in the text to one in the cached slice's layout. With the slice from 100, the
// caret at 105, and 3 composed units whose own caret is at 1, position 104 gives 4, 105 gives 6
// and 106 gives 9.
int TextBox::LayoutPosition(int position) const {
  int p = position - slice_.from;
  if (!preedit_.isEmpty() && cursor_ >= slice_.from && cursor_ <= slice_.to) {
    if (position > cursor_) p += static_cast<int>(preedit_.size());
    else if (position == cursor_) p += preeditCursor_;
  }
  return p;
}

// The way back from LayoutPosition. A place inside the composed text has no position of its own in
// the text and gives the caret: in the same example 6 becomes max(5, 3) = 5, so 105, and 9 gives
// 106.
int TextBox::TextPosition(int layoutPosition) const {
  if (!preedit_.isEmpty() && cursor_ >= slice_.from && cursor_ <= slice_.to) {
    const int caret = cursor_ - slice_.from;
    if (layoutPosition > caret) {
      layoutPosition = std::max(caret, layoutPosition - static_cast<int>(preedit_.size()));
    }
  }
  return slice_.from + layoutPosition;
}

int TextBox::StartBefore(int to, qreal width, qreal* measured) const {
  // The latest start from which the text up to `to` is at least `width`
  // wide, found by laying out ever longer pieces before `to`.
  const int average = std::max(1, fontMetrics().averageCharWidth());
  int length = std::max(32, static_cast<int>(width) / average + 16);
  for (;;) {
    int from = std::max(0, to - length);
    if (from > 0) from = previousGrapheme(from + 1);
    *measured = Width(from, to);
    // At the longest slice the search ends even if the piece is narrower than asked, as with a run
    // of characters without width. The caller must be ready for a measured width below the one
    // wanted.
    if (*measured >= width || from == 0 || length >= kLongestSlice) return from;
    length = std::min(kLongestSlice, length * 2);
  }
}

void TextBox::UpdateScroll() {
  const int n = static_cast<int>(text_.size());
  const qreal visible = LineRect().width();
  if (Whole()) {
    // As a line edit scrolls: pixels into the whole laid-out text.
    start_ = 0;
    // Asks for no width, since a short text is laid out in full whatever the width.
    const Slice& s = SliceFrom(0, 0);
    const QTextLine line = s.layout->lineAt(0);
    // Unrounded, so that the end of a text stands at the same place whether
    // the text is laid out whole or from a slice.
    const qreal used = s.width + 1;
    const qreal caret = line.cursorToX(LayoutPosition(cursor_));
    if (used <= visible) {
      // offset_ is the number of pixels scrolled out of sight on the left, so a negative one
      // pushes the text to the right: 60 pixels of text in 100 give -40 when aligned right and -20
      // when centred.
      if (alignment_ & Qt::AlignRight) offset_ = used - visible;
      else if (alignment_ & Qt::AlignHCenter) offset_ = std::floor((used - visible) / 2);
      else offset_ = 0;
    } else if (caret - offset_ >= visible) {
      // Puts the caret on the last visible pixel: at 150 with 100 visible the offset becomes 51,
      // and the caret is drawn at 99.
      offset_ = caret - visible + 1;
    } else if (caret - offset_ < 0 && offset_ < used) {
      offset_ = caret;
    } else if (used - offset_ < visible) {
      // The text has become shorter and would leave a gap on the right: 120 wide, scrolled by 60,
      // it fills only 60 of 100 pixels. The offset goes back to 21.
      offset_ = used - visible + 1;
    } else {
      // A negative offset is left over from aligning a text that used to fit; once the text is too
      // wide it has to start at the left edge.
      offset_ = std::max<qreal>(0, offset_);
    }
    return;
  }
  // A long text never fits: the view is a start in the text and pixels
  // into the slice laid out from there.
  // The position one pixel (or `more`) inside the right edge.
  auto caretAtRightEdge = [&](int position, qreal more = 0) {
    qreal measured = 0;
    start_ = StartBefore(position, visible, &measured);
    // With 130 pixels measured and 100 visible, the offset of 31 draws the position at 99. The
    // piece can also come out narrower than the view, and then the offset stays at 0.
    offset_ = std::max<qreal>(0, measured + more - visible + 1);
  };
  start_ = std::clamp(start_, 0, n);
  // An edit can leave start_ in the middle of a grapheme. One step forward and one back returns to
  // the same place only from a boundary; otherwise the start moves back to one.
  if (start_ > 0 && start_ < n && previousGrapheme(nextGrapheme(start_)) != start_)
    start_ = previousGrapheme(start_);
  offset_ = std::max<qreal>(0, offset_);
  if (cursor_ < start_) {
    start_ = cursor_;
    offset_ = 0;
    return;
  }
  const Slice& s = SliceFrom(start_, offset_ + visible);
  // The caret lies beyond what was laid out, so its pixel position is unknown. A new start is
  // measured back from the caret, without laying out the text in between.
  if (cursor_ > s.to) {
    caretAtRightEdge(cursor_);
    return;
  }
  const qreal caret = s.layout->lineAt(0).cursorToX(LayoutPosition(cursor_));
  if (caret - offset_ >= visible) {
    caretAtRightEdge(cursor_);
  } else if (caret - offset_ < 0) {
    start_ = cursor_;
    offset_ = 0;
  } else if (s.to == n && s.width + 1 - offset_ < visible) {
    // The end of the text is in sight: it stays at the right edge, as the
    // whole text's does.
    caretAtRightEdge(n, 1);
  }
}

QRect TextBox::cursorRect() const {
  const QRect line = LineRect();
  const Slice& s = SliceFrom(start_, offset_ + line.width());
  qreal x = 0;
  if (cursor_ >= s.from && cursor_ <= s.to) x = s.layout->lineAt(0).cursorToX(LayoutPosition(cursor_));
  else if (cursor_ > s.to) x = s.width;
  const int cx = static_cast<int>(std::lround(x - offset_)) + line.x();
  const int width = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
  // Wider than the caret itself, by 5 pixels on the left and 4 on the right, so that repainting
  // this rectangle also covers what the caret draws beside its line.
  return {cx - 5, line.y(), width + 9, line.height() + 1};
}

int TextBox::positionAt(QPoint point) const {
  const QRect line = LineRect();
  const qreal x = qreal(point.x()) - line.x() + offset_;
  // To the left of a long text's view this gives the grapheme before it. The caret goes there and
  // UpdateScroll moves the start along, so a drag held past the edge scrolls back one grapheme at
  // each tick.
  if (x < 0 && start_ > 0) return previousGrapheme(start_);
  const Slice& s = SliceFrom(start_, offset_ + line.width());
  // The slice can end before the pointer although more text follows. Its end is the furthest
  // position that can be given without laying out more.
  if (x > s.width && s.to < text_.size()) return s.to;
  // Far outside the slice, Qt's fixed-point sums would overflow.
  const qreal inside = std::clamp<qreal>(x, -1, s.width + 1);
  const int p = s.layout->lineAt(0).xToCursor(inside, QTextLine::CursorBetweenCharacters);
  return std::clamp(TextPosition(p), 0, static_cast<int>(text_.size()));
}

QRect TextBox::characterRect(int position) const {
  const QRect line = LineRect();
  const Slice& s = SliceFrom(start_, offset_ + line.width());
  // What lies outside the slice has no place on screen that is known without another layout, and
  // gets an empty rectangle.
  if (position < s.from || position >= s.to) return {};
  const QTextLine l = s.layout->lineAt(0);
  const qreal x1 = l.cursorToX(LayoutPosition(position));
  const qreal x2 = l.cursorToX(LayoutPosition(std::min(s.to, nextGrapheme(position))));
  // In right-to-left text the end of a character lies to the left of its start, hence the smaller
  // and the larger of the two. A character without width still gets one pixel.
  const int left = static_cast<int>(std::lround(std::min(x1, x2) - offset_)) + line.x();
  const int right = static_cast<int>(std::lround(std::max(x1, x2) - offset_)) + line.x();
  return {left, line.y(), std::max(1, right - left), line.height()};
}

QSize TextBox::sizeHint() const {
  const QFontMetrics fm = fontMetrics();
  QStyleOptionFrame frame;
  frame.initFrom(this);
  frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
  // Room for 17 letters x: at 7 pixels each that is 119 and 4 of margin, to which the style then
  // adds its frame.
  const QSize text(fm.horizontalAdvance(QLatin1Char('x')) * 17 + 2 * kHorizontalMargin,
                   std::max(fm.height(), 14) + 2);
  return style()->sizeFromContents(QStyle::CT_LineEdit, &frame, text, this);
}

QSize TextBox::minimumSizeHint() const {
  const QFontMetrics fm = fontMetrics();
  return {fm.maxWidth() + 2 * kHorizontalMargin + 4, fm.height() + 4};
}

// ---- Painting and the caret.

void TextBox::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  QStyleOptionFrame frame;
  frame.initFrom(this);
  frame.rect = contentsRect();
  frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
  frame.midLineWidth = 0;
  frame.state |= QStyle::State_Sunken;
  if (readOnly_) frame.state |= QStyle::State_ReadOnly;
  frame.features = QStyleOptionFrame::None;
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);

  const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &frame, this);
  painter.setClipRect(contents & event->rect());
  const QRect line = LineRect();
  const Slice& s = SliceFrom(start_, offset_ + line.width());
  const QTextLine textLine = s.layout->lineAt(0);
  // A fallback font can raise the line's ascent above the widget font's. Moving the text up by the
  // difference keeps the baseline in place: an ascent of 18 against 14 starts 4 pixels higher, and
  // the baseline is still 14 below the top of the line.
  const int ascentShift =
      static_cast<int>(std::lround(textLine.ascent())) - fontMetrics().ascent();
  const QPointF origin(line.x() - offset_, line.y() - ascentShift);

  QList<QTextLayout::FormatRange> selections;
  // The selection can reach far beyond the slice, but the layout takes only positions of its own,
  // so the part inside the slice is all that is marked.
  const int from = std::max(selectionStart(), s.from), to = std::min(selectionEnd(), s.to);
  if (hasSelectedText() && from < to) {
    QTextLayout::FormatRange selected;
    selected.start = LayoutPosition(from);
    selected.length = LayoutPosition(to) - selected.start;
    selected.format.setBackground(palette().brush(QPalette::Highlight));
    selected.format.setForeground(palette().brush(QPalette::HighlightedText));
    selections.append(selected);
  }
  painter.setPen(palette().color(QPalette::Text));
  s.layout->draw(&painter, origin, selections, QRectF(contents));
  if (caretOn_ && hasFocus() && !readOnly_ && cursor_ >= s.from && cursor_ <= s.to)
    s.layout->drawCursor(&painter, origin, LayoutPosition(cursor_),
                         style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this));
}

void TextBox::RestartBlinking() {
  const int flash = QGuiApplication::styleHints()->cursorFlashTime();
  const bool show = hasFocus() && !readOnly_;
  // The flash time is a whole cycle, so 1000 ms means half a second on and half a second off. A
  // time below 2 stands for no blinking, and the caret then stays on.
  if (show && flash >= 2) blink_.start(flash / 2, this);
  else blink_.stop();
  // A caret in its dark phase is switched on at once, so it can be seen right after each move or
  // edit.
  if (caretOn_ != show) {
    caretOn_ = show;
    UpdateCaret();
  }
}

void TextBox::UpdateCaret() { update(cursorRect()); }

void TextBox::timerEvent(QTimerEvent* event) {
  if (event->timerId() == blink_.timerId()) {
    caretOn_ = !caretOn_;
    UpdateCaret();
  } else if (event->timerId() == dragScroll_.timerId()) {
    // The pointer has not moved, but the text under it has, so the same point now gives a position
    // further on.
    DragTo(dragPoint_);
  } else {
    QWidget::timerEvent(event);
  }
}

void TextBox::focusInEvent(QFocusEvent* event) {
  // Coming in by keyboard selects the whole text, ready to be typed over. A click does not, as
  // mousePressEvent places the caret itself.
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
      reason == Qt::ShortcutFocusReason)
    selectAll();
  separate_ = true;
  RestartBlinking();
  update();
  QWidget::focusInEvent(event);
}

void TextBox::focusOutEvent(QFocusEvent* event) {
  const Qt::FocusReason reason = event->reason();
  // The selection outlives a switch to another window and the opening of a popup; without the
  // latter, the context menu would have nothing left to cut or copy.
  if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) deselect();
  separate_ = true;
  blink_.stop();
  caretOn_ = false;
  dragging_ = false;
  dragScroll_.stop();
  update();
  QWidget::focusOutEvent(event);
}

void TextBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange ||
      event->type() == QEvent::LayoutDirectionChange) {
    Invalidate();
    UpdateScroll();
    update();
  }
  QWidget::changeEvent(event);
}

void TextBox::resizeEvent(QResizeEvent* event) {
  // The layout does not depend on the size of the box, so it is kept; if the view has grown,
  // UpdateScroll asks for a wider slice.
  UpdateScroll();
  QWidget::resizeEvent(event);
}

// ---- The mouse.

void TextBox::mousePressEvent(QMouseEvent* event) {
  // The caret and the selection stay as they are, for the context menu to act on.
  if (event->button() == Qt::RightButton) {
    event->ignore();
    return;
  }
  // Committing comes back through inputMethodEvent and changes both text and layout, so it has to
  // happen before the point is turned into a position.
  if (!preedit_.isEmpty()) QGuiApplication::inputMethod()->commit();
  const QPoint point = event->position().toPoint();
  if (event->button() == Qt::LeftButton && tripleClick_.isValid() &&
      tripleClick_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
      (point - tripleClickAt_).manhattanLength() < QGuiApplication::styleHints()->startDragDistance()) {
    // The third click of a triple click selects everything.
    tripleClick_.invalidate();
    selectAll();
    SetSelectionClipboard();
    // Leaves without starting a drag, so that a slight movement with the button still down does
    // not cut the selection short.
    return;
  }
  MoveCursor(positionAt(point), event->modifiers() & Qt::ShiftModifier);
  if (event->button() == Qt::LeftButton) {
    dragging_ = true;
    dragPoint_ = point;
  }
}

void TextBox::DragTo(QPoint point) {
  dragPoint_ = point;
  // Moving the caret past the view makes UpdateScroll bring it in, and that is what scrolls the
  // text. The timer only repeats this call until the pointer is back inside or the button is
  // released.
  MoveCursor(positionAt(point), true);
  // Held past an edge, the text goes on scrolling under the pointer.
  const QRect line = LineRect();
  if (point.x() < line.left() || point.x() > line.right()) {
    if (!dragScroll_.isActive()) dragScroll_.start(kDragScrollMs, this);
  } else {
    dragScroll_.stop();
  }
}

void TextBox::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_ && (event->buttons() & Qt::LeftButton)) DragTo(event->position().toPoint());
}

void TextBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    dragging_ = false;
    dragScroll_.stop();
    SetSelectionClipboard();
  } else if (event->button() == Qt::MiddleButton) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!readOnly_ && clipboard->supportsSelection() && rect().contains(event->position().toPoint())) {
      const QString text = clipboard->text(QClipboard::Selection);
      if (!text.isEmpty()) {
        separate_ = true;
        // The press of the middle button has already put the caret under the pointer, so the text
        // goes in there and takes the place of nothing.
        Change(cursor_, cursor_, text, Edit::Kind::Other, true);
      }
    }
  }
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // The word under the pointer, without the spaces after it.
  const int n = static_cast<int>(text_.size());
  const int at = positionAt(event->position().toPoint());
  // One past the click, so that a click right at the start of a word finds that word and not the
  // one before: in "foo, bar" a click at 5 asks from 6 and gets 5, and the word runs to 8.
  const int start = previousWord(std::min(at + 1, n));
  int end = nextWord(start);
  while (end > at && end > start && text_[end - 1].isSpace()) --end;
  setSelection(start, end - start);
  SetSelectionClipboard();
  // The moves that follow while the button is still down would otherwise go to DragTo and change
  // the word just selected.
  dragging_ = false;
  // Starts the time in which another press close by counts as the third click.
  tripleClick_.start();
  tripleClickAt_ = event->position().toPoint();
}

// ---- The context menu.

QMenu* TextBox::createContextMenu() {
  auto caption = [this](Command command) {
    // The program's own captions, if it has set any, take the place of the English ones.
    if (captions_) return captions_(command);
    switch (command) {
      case Command::Undo: return QStringLiteral("Undo");
      case Command::Redo: return QStringLiteral("Redo");
      case Command::Cut: return QStringLiteral("Cut");
      case Command::Copy: return QStringLiteral("Copy");
      case Command::Paste: return QStringLiteral("Paste");
      case Command::Delete: return QStringLiteral("Delete");
      case Command::SelectAll: return QStringLiteral("Select All");
    }
    return QString();
  };
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("TextBoxMenu"));
  auto add = [&](Command command, QKeySequence::StandardKey key, bool enabled, auto slot) {
    // The keys are only shown in the caption and not set as the action's shortcut, as the box
    // handles them itself in Handled.
    QAction* action = menu->addAction(WithShortcut(caption(command), key, takenKey_));
    action->setData(static_cast<int>(command));
    action->setEnabled(enabled);
    connect(action, &QAction::triggered, this, slot);
    return action;
  };
  const bool editable = !readOnly_;
  const bool selected = hasSelectedText();
  add(Command::Undo, QKeySequence::Undo, editable && isUndoAvailable(), [this] { undo(); });
  add(Command::Redo, QKeySequence::Redo, editable && isRedoAvailable(), [this] { redo(); });
  menu->addSeparator();
  add(Command::Cut, QKeySequence::Cut, editable && selected, [this] { cut(); });
  add(Command::Copy, QKeySequence::Copy, selected, [this] { copy(); });
  add(Command::Paste, QKeySequence::Paste,
      editable && !QGuiApplication::clipboard()->text().isEmpty(), [this] { paste(); });
  // UnknownKey has no bindings, so this entry shows no keys.
  add(Command::Delete, QKeySequence::UnknownKey, editable && selected, [this] {
    separate_ = true;
    RemoveSelection(Edit::Kind::Other);
  });
  menu->addSeparator();
  add(Command::SelectAll, QKeySequence::SelectAll,
      !text_.isEmpty() && selectionEnd() - selectionStart() < text_.size(), [this] {
        selectAll();
        SetSelectionClipboard();
      });
  // What can be chosen was settled when the menu was made, so a menu is for one showing. It is a
  // child of the box and goes with it at the latest.
  return menu;
}

void TextBox::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createContextMenu();
  // popup returns while the menu is still open, so the menu has to delete itself on closing;
  // without this, each right click would leave one more behind until the box goes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

}  // namespace contabrio::view
