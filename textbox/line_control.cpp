// SPDX-License-Identifier: GPL-3.0-or-later
#include "textbox/line_control.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTextBoundaryFinder>

namespace contabrio::textbox {
namespace {

// The longest grapheme the caret steps over whole; a longer one (a pasted
// run of thousands of accents or joiners) is stepped through this many units
// at a time, so that no step looks at more.
constexpr int kLongestGrapheme = 256;

// The characters a word movement stops at, besides white space.
bool WordSeparator(QChar c) {
  switch (c.unicode()) {
    case '.':
    case ',':
    case '?':
    case '!':
    case '@':
    case '#':
    case '$':
    case ':':
    case ';':
    case '-':
    case '<':
    case '>':
    case '[':
    case ']':
    case '(':
    case ')':
    case '{':
    case '}':
    case '=':
    case '/':
    case '+':
    case '%':
    case '&':
    case '^':
    case '*':
    case '\'':
    case '"':
    case '`':
    case '~':
    case '|':
    case '\\': return true;
    default: return false;
  }
}

// Whether a key's text is text to type: printable, a format character (such
// as a zero-width joiner), private use or a pair of surrogates; never what
// Ctrl gives, but what AltGr gives.
bool TypedText(const QKeyEvent& e) {
  const QString text = e.text();
  if (text.isEmpty()) return false;
  const QChar c = text.front();
  if (c.category() == QChar::Other_Format) return true;
  const Qt::KeyboardModifiers modifiers = e.modifiers() & ~Qt::KeypadModifier;
  if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
    return false;
  return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
         (c.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate());
}

// Whether the keys follow Windows' scheme, as the running platform's theme
// chooses them (the offscreen platform's too, on any system). Qt tells the
// scheme only through its bindings: Windows' alone undoes with Alt+Backspace.
bool WindowsKeyScheme() {
  return QKeySequence::keyBindings(QKeySequence::Undo)
      .contains(QKeySequence(Qt::AltModifier | Qt::Key_Backspace));
}

// The first `length` units of a text, one fewer where the cut would leave
// the first half of a surrogate pair: the length limit keeps whole
// characters, never half of one, which is no character at all.
QString WholeCharacters(const QString& text, qsizetype length) {
  if (length <= 0) return QString();
  if (text.size() <= length) return text;
  if (text.at(length - 1).isHighSurrogate() && text.at(length).isLowSurrogate()) --length;
  return text.left(length);
}

// The first character at or after `from` with a strong direction, or the
// end.
int FirstStrong(const QString& text, int from) {
  const int n = static_cast<int>(text.size());
  for (int i = from; i < n; ++i) {
    char32_t c = text[i].unicode();
    if (text[i].isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate())
      c = QChar::surrogateToUcs4(text[i], text[i + 1]);
    switch (QChar::direction(c)) {
      case QChar::DirL:
      case QChar::DirR:
      case QChar::DirAL: return i;
      default: break;
    }
  }
  return n;
}

}  // namespace

// ---- The text and the caret.

void LineControl::setText(const QString& text) {
  Update u = Before(false);
  const QString old = text_;
  text_ = WholeCharacters(text, maxLength_);
  firstStrong_ = FirstStrong(text_, 0);
  rightToLeft_ = firstStrong_ < size() && text_[firstStrong_].direction() != QChar::DirL;
  undo_.clear();
  redo_.clear();
  separate_ = true;
  cursor_ = anchor_ = size();
  if (old != text_) {
    u.textChanged = u.wholeText = true;
    u.removed = old;
    u.inserted = text_;
  }
  if (u.textChanged || u.oldCursor != cursor_ || u.oldAnchor != anchor_) emit updated(u);
}

void LineControl::setMaxLength(int length) {
  maxLength_ = std::max(0, length);
  if (text_.size() > maxLength_) setText(text_);
}

void LineControl::MoveCursor(int position, bool mark) {
  const int oldCursor = cursor_, oldAnchor = anchor_;
  cursor_ = position;
  if (!mark) anchor_ = position;
  separate_ = true;
  Moved(oldCursor, oldAnchor);
}

void LineControl::setSelection(int start, int length) {
  const int oldCursor = cursor_, oldAnchor = anchor_;
  anchor_ = Clamp(start);
  cursor_ = Clamp(qint64{start} + length);
  separate_ = true;
  Moved(oldCursor, oldAnchor);
}

LineControl::Update LineControl::Before(bool edit) const {
  Update u;
  u.oldCursor = cursor_;
  u.oldAnchor = anchor_;
  u.textChanged = u.byPlayer = edit;
  return u;
}

void LineControl::Moved(int oldCursor, int oldAnchor) {
  if (oldCursor == cursor_ && oldAnchor == anchor_) return;
  Update u;
  u.oldCursor = oldCursor;
  u.oldAnchor = oldAnchor;
  emit updated(u);
}

QString LineControl::selectedText() const {
  return text_.mid(selectionStart(), selectionEnd() - selectionStart());
}

// ---- Editing.

void LineControl::insert(const QString& text) {
  separate_ = true;
  Change(selectionStart(), selectionEnd(), text, Edit::Kind::Other);
}

void LineControl::type(const QString& text) {
  Change(selectionStart(), selectionEnd(), text, Edit::Kind::Typing);
}

void LineControl::typeOver(int start, int end, const QString& text) {
  start = Clamp(start);
  Change(start, std::max(start, Clamp(end)), text, Edit::Kind::Typing);
}

void LineControl::replace(int start, int end, const QString& text) {
  start = Clamp(start);
  end = std::max(start, Clamp(end));
  separate_ = true;
  Change(start, end, text, Edit::Kind::Other);
}

void LineControl::removeSelection() {
  separate_ = true;
  if (hasSelectedText()) Change(selectionStart(), selectionEnd(), QString(), Edit::Kind::Other);
}

void LineControl::Replace(int position, int length, const QString& inserted) {
  text_.replace(position, length, inserted);
  // Nothing before the first strong character has a direction: the scan
  // starts at the edit, and only when the edit is not after it.
  if (position <= firstStrong_) {
    firstStrong_ = FirstStrong(text_, position);
    rightToLeft_ = firstStrong_ < size() && text_[firstStrong_].direction() != QChar::DirL;
  }
}

void LineControl::Change(int start, int end, const QString& text, Edit::Kind kind) {
  Update u = Before(true);
  const qsizetype room = maxLength_ - (text_.size() - (end - start));
  const QString inserted = WholeCharacters(text, room);
  const QString removed = text_.mid(start, end - start);
  if (removed.isEmpty() && inserted.isEmpty()) return;

  Edit* last = undo_.empty() || separate_ || kind == Edit::Kind::Other ? nullptr : &undo_.back();
  if (last && last->kind == kind && kind == Edit::Kind::Typing &&
      last->position + last->inserted.size() == start && removed.isEmpty()) {
    last->inserted += inserted;
  } else if (last && last->kind == kind && kind == Edit::Kind::Backward && end == last->position &&
             inserted.isEmpty()) {
    last->position = start;
    last->removed.prepend(removed);
  } else if (last && last->kind == kind && kind == Edit::Kind::Forward && start == last->position &&
             inserted.isEmpty()) {
    last->removed += removed;
  } else {
    undo_.push_back({start, removed, inserted, cursor_, anchor_, kind});
  }
  separate_ = kind == Edit::Kind::Other;
  redo_.clear();

  Replace(start, end - start, inserted);
  cursor_ = anchor_ = start + static_cast<int>(inserted.size());
  u.position = start;
  u.removed = removed;
  u.inserted = inserted;
  emit updated(u);
}

void LineControl::backspace() {
  if (readOnly_) return;
  if (hasSelectedText()) {
    removeSelection();
  } else if (cursor_ > 0) {
    // One character back, not the whole grapheme: an accent typed apart can
    // be taken back alone. A pair of surrogates is one character.
    int from = cursor_ - 1;
    if (from > 0 && text_[from].isLowSurrogate() && text_[from - 1].isHighSurrogate()) --from;
    Change(from, cursor_, QString(), Edit::Kind::Backward);
  }
}

void LineControl::del() {
  if (readOnly_) return;
  if (hasSelectedText())
    removeSelection();
  else if (cursor_ < size())
    Change(cursor_, nextGrapheme(cursor_), QString(), Edit::Kind::Forward);
}

void LineControl::undo() { Replay(false); }
void LineControl::redo() { Replay(true); }

void LineControl::Replay(bool redo) {
  std::vector<Edit>& from = redo ? redo_ : undo_;
  std::vector<Edit>& to = redo ? undo_ : redo_;
  if (readOnly_ || from.empty()) return;
  Edit edit = from.back();
  from.pop_back();
  Update u = Before(true);
  QString& out = redo ? edit.removed : edit.inserted;
  QString& in = redo ? edit.inserted : edit.removed;
  // The limit may have come down since the edit: what comes back is cut to
  // it, and the step remembers what it put back.
  const qsizetype whole = in.size();
  in = WholeCharacters(in, maxLength_ - (text_.size() - out.size()));
  // The steps further along were made on the whole of it: none of them
  // fits the text any more.
  if (in.size() < whole) from.clear();
  Replace(edit.position, static_cast<int>(out.size()), in);
  if (redo) {
    cursor_ = anchor_ = edit.position + static_cast<int>(in.size());
  } else {
    // The caret and the anchor as they were, where what came back was cut:
    // past its end they move back by what is missing.
    const int end = edit.position + static_cast<int>(in.size());
    const int missing = static_cast<int>(whole - in.size());
    const auto before = [&](int p) { return p <= end ? p : std::max(end, p - missing); };
    cursor_ = before(edit.cursorBefore);
    anchor_ = before(edit.anchorBefore);
  }
  u.position = edit.position;
  u.removed = out;
  u.inserted = in;
  to.push_back(std::move(edit));
  separate_ = true;
  emit updated(u);
}

// ---- The clipboard.

void LineControl::copy() const {
  if (!hasSelectedText()) return;
  QGuiApplication::clipboard()->setText(selectedText());
  // As a line edit's copy: the X11 selection holds it too.
  setSelectionClipboard();
}

void LineControl::cut() {
  if (readOnly_ || !hasSelectedText()) return;
  // The clipboard alone: a line edit leaves the X11 selection as it was,
  // since nothing is selected once the text is gone.
  QGuiApplication::clipboard()->setText(selectedText());
  removeSelection();
}

void LineControl::paste(QClipboard::Mode mode) {
  if (readOnly_) return;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (mode == QClipboard::Selection && !clipboard->supportsSelection()) return;
  const QString text = clipboard->text(mode);
  if (text.isEmpty() && !hasSelectedText()) return;
  insert(text);
}

void LineControl::setSelectionClipboard() const {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (hasSelectedText() && clipboard->supportsSelection())
    clipboard->setText(selectedText(), QClipboard::Selection);
}

// ---- Graphemes and words.

int LineControl::Boundary(int position, int direction, int type) const {
  // Found in a window around the position, widened while the boundary found
  // is only the window's edge: the cost follows the grapheme, not the text.
  const int n = size();
  for (int reach = 64;; reach *= 4) {
    const int from = std::max(0, position - reach), to = std::min(n, position + reach);
    QTextBoundaryFinder finder(static_cast<QTextBoundaryFinder::BoundaryType>(type),
                               text_.constData() + from, to - from);
    finder.setPosition(position - from);
    const qsizetype found = direction > 0 ? finder.toNextBoundary() : finder.toPreviousBoundary();
    if (found < 0) return direction > 0 ? n : 0;
    int at = from + static_cast<int>(found);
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

int LineControl::nextGrapheme(int position) const {
  if (position >= size()) return size();
  return Boundary(std::max(0, position), 1, QTextBoundaryFinder::Grapheme);
}

int LineControl::previousGrapheme(int position) const {
  if (position <= 0) return 0;
  return Boundary(std::min(position, size()), -1, QTextBoundaryFinder::Grapheme);
}

int LineControl::nextWord(int position) const {
  // To the start of the next word: over the rest of this word (or a run of
  // separators), then over the white space after it.
  const int n = size();
  int p = Clamp(position);
  if (p < n && WordSeparator(text_[p])) {
    while (p < n && WordSeparator(text_[p])) ++p;
  } else {
    while (p < n && !text_[p].isSpace() && !WordSeparator(text_[p])) ++p;
  }
  while (p < n && text_[p].isSpace()) ++p;
  return p;
}

int LineControl::previousWord(int position) const {
  int p = Clamp(position);
  while (p > 0 && text_[p - 1].isSpace()) --p;
  if (p > 0 && WordSeparator(text_[p - 1])) {
    while (p > 0 && WordSeparator(text_[p - 1])) --p;
  } else {
    while (p > 0 && !text_[p - 1].isSpace() && !WordSeparator(text_[p - 1])) --p;
  }
  return p;
}

void LineControl::wordAt(int position, int* start, int* end) const {
  const int at = Clamp(position);
  *start = previousWord(std::min(at + 1, size()));
  *end = nextWord(*start);
  while (*end > at && *end > *start && text_[*end - 1].isSpace()) --*end;
}

// ---- Keys.

bool LineControl::processKey(QKeyEvent* e) {
  const int oldCursor = cursor_, oldAnchor = anchor_;
  if (!Key(e)) return false;
  // A selection made with the keys is the X11 selection too.
  if (hasSelectedText() && std::minmax(oldCursor, oldAnchor) != std::minmax(cursor_, anchor_))
    setSelectionClipboard();
  return true;
}

bool LineControl::Key(QKeyEvent* e) {
  // The caret's moves, with and without the selection following.
  struct Move {
    QKeySequence::StandardKey key;
    enum To { Start, End, NextChar, PreviousChar, NextWord, PreviousWord } to;
    bool mark;
  };
  static constexpr Move kMoves[] = {
      {QKeySequence::MoveToStartOfLine, Move::Start, false},
      {QKeySequence::MoveToStartOfBlock, Move::Start, false},
      {QKeySequence::MoveToEndOfLine, Move::End, false},
      {QKeySequence::MoveToEndOfBlock, Move::End, false},
      {QKeySequence::SelectStartOfLine, Move::Start, true},
      {QKeySequence::SelectStartOfBlock, Move::Start, true},
      {QKeySequence::SelectEndOfLine, Move::End, true},
      {QKeySequence::SelectEndOfBlock, Move::End, true},
      {QKeySequence::MoveToNextChar, Move::NextChar, false},
      {QKeySequence::SelectNextChar, Move::NextChar, true},
      {QKeySequence::MoveToPreviousChar, Move::PreviousChar, false},
      {QKeySequence::SelectPreviousChar, Move::PreviousChar, true},
      {QKeySequence::MoveToNextWord, Move::NextWord, false},
      {QKeySequence::SelectNextWord, Move::NextWord, true},
      {QKeySequence::MoveToPreviousWord, Move::PreviousWord, false},
      {QKeySequence::SelectPreviousWord, Move::PreviousWord, true},
  };
  for (const Move& move : kMoves) {
    if (!e->matches(move.key)) continue;
    // The arrows and the word keys go the way they point: in a paragraph
    // from right to left, the next character is the one to the left.
    const bool forward = (move.to == Move::NextChar || move.to == Move::NextWord) ==
                         (direction() == Qt::LeftToRight);
    int to = cursor_;
    switch (move.to) {
      case Move::Start: to = 0; break;
      case Move::End: to = size(); break;
      case Move::NextChar:
      case Move::PreviousChar:
        // Under the X11 and macOS schemes an arrow over a selection goes to
        // its edge on the arrow's side; Windows' steps from the caret.
        if (!move.mark && hasSelectedText() && !WindowsKeyScheme()) {
          to = forward ? selectionEnd() : selectionStart();
          break;
        }
        to = forward ? nextGrapheme(cursor_) : previousGrapheme(cursor_);
        break;
      case Move::NextWord:
      case Move::PreviousWord: to = forward ? nextWord(cursor_) : previousWord(cursor_); break;
    }
    MoveCursor(to, move.mark);
    return true;
  }
  const int n = size();
  if (e->matches(QKeySequence::Undo)) {
    undo();
  } else if (e->matches(QKeySequence::Redo)) {
    redo();
  } else if (e->matches(QKeySequence::SelectAll)) {
    selectAll();
  } else if (e->matches(QKeySequence::Copy)) {
    copy();
  } else if (e->matches(QKeySequence::Paste)) {
    // Of the X11 bindings, Ctrl+Shift+Insert pastes the selection of
    // another program, as a line edit's does.
    const bool selection =
        e->key() == Qt::Key_Insert &&
        (e->modifiers() & ~Qt::KeypadModifier) == (Qt::ControlModifier | Qt::ShiftModifier);
    paste(selection ? QClipboard::Selection : QClipboard::Clipboard);
  } else if (e->matches(QKeySequence::Cut)) {
    cut();
  } else if (e->matches(QKeySequence::DeleteEndOfLine)) {
    if (!readOnly_ && cursor_ < n) {
      setSelection(cursor_, n - cursor_);
      cut();
    }
  } else if (e->matches(QKeySequence::DeleteCompleteLine)) {
    if (!readOnly_ && n > 0) {
      selectAll();
      cut();
    }
  } else if (e->matches(QKeySequence::Delete)) {
    del();
  } else if (e->matches(QKeySequence::DeleteEndOfWord)) {
    if (!readOnly_) {
      if (hasSelectedText())
        removeSelection();
      else
        replace(cursor_, nextWord(cursor_), QString());
    }
  } else if (e->matches(QKeySequence::DeleteStartOfWord)) {
    if (!readOnly_) {
      if (hasSelectedText())
        removeSelection();
      else
        replace(previousWord(cursor_), cursor_, QString());
    }
  } else if (e->matches(QKeySequence::Backspace) ||
             (e->key() == Qt::Key_Backspace &&
              !(e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)))) {
    backspace();
  } else {
    if (readOnly_ || !TypedText(*e)) return false;
    type(e->text());
  }
  return true;
}

bool LineControl::usedAsShortcut(const QKeyEvent& e) const {
  // The keys the control takes for itself before the window's shortcuts
  // would.
  static constexpr QKeySequence::StandardKey kOwn[] = {
      QKeySequence::Copy,
      QKeySequence::Paste,
      QKeySequence::Cut,
      QKeySequence::Redo,
      QKeySequence::Undo,
      QKeySequence::MoveToNextWord,
      QKeySequence::MoveToPreviousWord,
      QKeySequence::MoveToStartOfLine,
      QKeySequence::MoveToEndOfLine,
      QKeySequence::MoveToStartOfBlock,
      QKeySequence::MoveToEndOfBlock,
      QKeySequence::SelectNextWord,
      QKeySequence::SelectPreviousWord,
      QKeySequence::SelectStartOfLine,
      QKeySequence::SelectEndOfLine,
      QKeySequence::SelectStartOfBlock,
      QKeySequence::SelectEndOfBlock,
      QKeySequence::SelectAll,
      QKeySequence::DeleteStartOfWord,
      QKeySequence::DeleteEndOfWord,
      QKeySequence::DeleteEndOfLine,
      QKeySequence::MoveToNextChar,
      QKeySequence::MoveToPreviousChar,
      QKeySequence::SelectNextChar,
      QKeySequence::SelectPreviousChar,
      QKeySequence::Delete,
  };
  static constexpr QKeySequence::StandardKey kEditing[] = {
      QKeySequence::Paste,
      QKeySequence::Cut,
      QKeySequence::Redo,
      QKeySequence::Undo,
      QKeySequence::DeleteStartOfWord,
      QKeySequence::DeleteEndOfWord,
      QKeySequence::DeleteEndOfLine,
      QKeySequence::Delete,
  };
  // A read-only box leaves its editing keys to the window.
  if (readOnly_)
    for (QKeySequence::StandardKey key : kEditing)
      if (e.matches(key)) return false;
  for (QKeySequence::StandardKey key : kOwn)
    if (e.matches(key)) return true;
  const Qt::KeyboardModifiers modifiers = e.modifiers() & ~Qt::KeypadModifier;
  if (readOnly_ && (e.key() == Qt::Key_Delete || e.key() == Qt::Key_Backspace ||
                    (e.key() < Qt::Key_Escape && !(modifiers & ~Qt::ShiftModifier))))
    return false;
  if (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier) {
    if (e.key() < Qt::Key_Escape) return true;
    switch (e.key()) {
      case Qt::Key_Delete:
      case Qt::Key_Home:
      case Qt::Key_End:
      case Qt::Key_Backspace:
      case Qt::Key_Left:
      case Qt::Key_Right: return true;
      default: break;
    }
  }
  return false;
}

// ---- What a screen reader reads.

int LineControl::Offset(int offset) const {
  if (offset == -1) return size();
  if (offset == -2) return cursor_;
  return offset;
}

namespace {
QString Empty(int* start, int* end) {
  *start = *end = -1;
  return {};
}
// The boundaries whose one piece is the whole of a one-line text.
bool Whole(QAccessible::TextBoundaryType type) {
  return type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary ||
         type == QAccessible::NoBoundary;
}
}  // namespace

// Characters, words and sentences are found in a window around the offset,
// so that a screen reader following the caret does not go over the whole of
// a long text; the line, the paragraph and the whole are the text. A word, a
// run of spaces and a mark are each one piece, as for a line edit.
QString LineControl::textAt(int offset, QAccessible::TextBoundaryType type, int* start,
                            int* end) const {
  const int n = size();
  offset = Offset(offset);
  if (n == 0 || offset < 0 || offset > n) return Empty(start, end);
  if (Whole(type)) {
    *start = 0;
    *end = n;
    return text_;
  }
  if (type == QAccessible::CharBoundary && offset == n) return Empty(start, end);
  return Piece(std::min(offset, n - 1), type, start, end);
}

QString LineControl::textBefore(int offset, QAccessible::TextBoundaryType type, int* start,
                                int* end) const {
  if (Whole(type)) return Empty(start, end);
  int at = 0, to = 0;
  if (textAt(offset, type, &at, &to).isEmpty() && Offset(offset) != size())
    return Empty(start, end);
  // At the end, what comes before is the last piece: the last character,
  // the last word, not the space before it.
  if (Offset(offset) == size()) at = size();
  if (at <= 0) return Empty(start, end);
  return Piece(at - 1, type, start, end);
}

QString LineControl::textAfter(int offset, QAccessible::TextBoundaryType type, int* start,
                               int* end) const {
  if (Whole(type)) return Empty(start, end);
  int at = 0, to = 0;
  if (textAt(offset, type, &at, &to).isEmpty() || to >= size()) return Empty(start, end);
  return Piece(to, type, start, end);
}

QString LineControl::Piece(int offset, QAccessible::TextBoundaryType type, int* start,
                           int* end) const {
  const int n = size();
  const auto finderType = type == QAccessible::CharBoundary   ? QTextBoundaryFinder::Grapheme
                          : type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                              : QTextBoundaryFinder::Sentence;
  constexpr auto kItem = QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
  for (int reach = 256;; reach *= 4) {
    const int from = std::max(0, offset - reach), to = std::min(n, offset + reach + 1);
    QTextBoundaryFinder finder(finderType, text_.constData() + from, to - from);
    finder.setPosition(offset - from);
    if (type != QAccessible::WordBoundary) {
      if (!finder.isAtBoundary()) finder.toPreviousBoundary();
    } else {
      while (!(finder.boundaryReasons() & kItem) && finder.toPreviousBoundary() > 0) {
      }
      // Gone past the start, where no word starts (a format character
      // stands first): the piece starts at the start.
      if (finder.position() < 0) finder.setPosition(0);
    }
    const int first = static_cast<int>(finder.position());
    do {
      finder.toNextBoundary();
    } while (type == QAccessible::WordBoundary && finder.position() >= 0 &&
             finder.position() < to - from && !(finder.boundaryReasons() & kItem));
    const int last = finder.position() < 0 ? to - from : static_cast<int>(finder.position());
    // A boundary at the window's edge may be the window's, not the text's.
    if ((first > 0 || from == 0) && (last < to - from || to == n)) {
      *start = from + first;
      *end = from + last;
      return text_.mid(*start, *end - *start);
    }
  }
}

}  // namespace contabrio::textbox
