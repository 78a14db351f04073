// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the one-line text box alone, on Qt's offscreen platform, through
// what reaches it from outside: keys (texts of several characters, auto-
// repeat), input methods (preedit, commit, replacement ranges, attributes),
// the mouse at any point, the clipboard and the X11 selection (lone
// surrogates, over-long graphemes), the program's text and length limit,
// and a screen reader's readings and edits at any offsets. After every step:
// the caret and the selection lie inside the text, the limit holds, no
// unpaired surrogate appears unless the input brought one, the screen reader
// reads the text as it is, and the step laid out no more than a bound of
// characters whatever the text's length. At the end, undoing everything
// gives back the text the program last set, unless a limit came down over a
// history since: what an undo puts back is then cut to the limit.
//
// The input is a list of steps, an operation byte and its operands (a
// missing operand reads as 0); n16 is two bytes, a signed 16-bit number,
// and n32 four, any int:
//   op % 11 == 0  key k of kKeys, modifiers m (1 Shift, 2 Ctrl, 4 Alt)
//              1  a key with a text: n bytes of UTF-8 (n from a byte), a
//                 repeat count r: the key held r times more
//              2  an input method: preedit (n, bytes), commit (n, bytes),
//                 replacement start and length (n32 each), attributes (a
//                 count, each a type byte, start and length as n16)
//              3  the mouse: kind (press, release, move, double click,
//                 triple click, middle click, drag), x as n32, y a byte
//              4  the clipboard (b & 1: the X11 selection): units, a
//                 length and that many UTF-16 units of two bytes each (lone
//                 surrogates too), or with b & 2 a letter and n16 combining
//                 accents; then pasted unless b & 4
//              5  the program's length limit: n32
//              6  a screen reader reads: type byte, how (at, before,
//                 after), offset n32
//              7  a screen reader edits: call byte, two n32, text (n, bytes)
//              8  the program sets the text: n bytes, repeated r times
//              9  undo, redo, select all, copy, cut, paste (b % 6)
//             10  read-only on or off (b & 1)

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextCharFormat>
#include <QWidget>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "quiet_qt.h"
#include "textbox/text_box.h"
#include "textbox/text_box_accessible.h"

namespace {

using contabrio::textbox::TextBox;

// The most characters one step may lay out, whatever the text's length.
constexpr qint64 kMostWorkPerStep = 1 << 18;

[[noreturn]] void Violated(const std::string& what, const std::string& steps) {
  std::fprintf(stderr, "VIOLATED: %s\n  after the steps:\n%s", what.c_str(), steps.c_str());
  std::abort();
}

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Done() const { return at_ >= size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  int N16() { return static_cast<std::int16_t>(Byte() | (Byte() << 8)); }
  int N32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(Byte()) << (8 * i);
    return static_cast<std::int32_t>(v);
  }
  QString Utf8() {
    const std::size_t n = std::min<std::size_t>(Byte(), size_ - std::min(at_, size_));
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data_ + at_), static_cast<qsizetype>(n));
    at_ += n;
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

bool Unpaired(const QString& s) {
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i].isHighSurrogate()) {
      if (i + 1 >= s.size() || !s[i + 1].isLowSurrogate()) return true;
      ++i;
    } else if (s[i].isLowSurrogate()) {
      return true;
    }
  }
  return false;
}

// Whether an offset falls between the halves of a pair of surrogates.
bool InsidePair(const QString& s, int offset) {
  return offset > 0 && offset < s.size() && s[offset - 1].isHighSurrogate() &&
         s[offset].isLowSurrogate();
}

constexpr Qt::Key kKeys[] = {
    Qt::Key_A,      Qt::Key_Z,     Qt::Key_C,      Qt::Key_V,     Qt::Key_X,
    Qt::Key_Y,      Qt::Key_K,     Qt::Key_U,      Qt::Key_W,     Qt::Key_Backspace,
    Qt::Key_Delete, Qt::Key_Left,  Qt::Key_Right,  Qt::Key_Home,  Qt::Key_End,
    Qt::Key_Up,     Qt::Key_Down,  Qt::Key_Insert, Qt::Key_Tab,   Qt::Key_Return,
    Qt::Key_Escape, Qt::Key_Space, Qt::Key_Period, Qt::Key_Minus, Qt::Key_F1,
};

class Session {
 public:
  Session(const std::uint8_t* data, std::size_t size) : in_(data, size) {
    window_.resize(320, 40);
    box_ = new TextBox(&window_);
    box_->setGeometry(4, 4, 300, 30);
    window_.show();
    box_->setFocus(Qt::MouseFocusReason);
    QGuiApplication::clipboard()->clear();
  }

  void Play() {
    int steps = 0;
    while (!in_.Done() && steps++ < 400) {
      const qint64 before = box_->laidOutCharacters();
      Step();
      Check(box_->laidOutCharacters() - before);
    }
    // Undoing everything gives back the program's last text, or where a
    // limit came down over the history, a text within the limit.
    box_->setReadOnly(false);
    for (int i = 0; i < 100000 && box_->isUndoAvailable(); ++i) box_->undo();
    if (box_->isUndoAvailable()) Violated("the undo history never ends", log_);
    if (box_->text().size() > box_->maxLength())
      Violated("undoing everything gives " + Shown(box_->text()) + ", past the limit of " +
                   std::to_string(box_->maxLength()),
               log_);
    if (!historyCut_ && box_->text() != programText_)
      Violated("undoing everything gives " + Shown(box_->text()) + ", the program set " +
                   Shown(programText_),
               log_);
  }

 private:
  static std::string Shown(const QString& s) {
    std::string out = "\"";
    for (QChar c : s.left(40)) {
      char buffer[12];
      if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
        out += static_cast<char>(c.unicode());
      else
        out += (std::snprintf(buffer, sizeof buffer, "\\u%04X", c.unicode()), buffer);
    }
    out += "\"";
    if (s.size() > 40) out += " (" + std::to_string(s.size()) + " units)";
    return out;
  }
  void Note(const std::string& step) {
    if (qEnvironmentVariableIsSet("CONTABRIO_FUZZ_TRACE"))
      std::fprintf(stderr, "%s\n", step.c_str());
    log_ += "    " + step + "\n";
    if (log_.size() > 4000) log_.erase(0, log_.size() - 4000);
  }

  void Taint(const QString& text) {
    if (Unpaired(text)) wellFormed_ = false;
  }
  void TaintOffset(int offset) {
    if (InsidePair(box_->text(), offset)) wellFormed_ = false;
  }

  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text = {},
           bool repeat = false) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text, repeat, 1);
    QCoreApplication::sendEvent(box_, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text, false, 1);
    QCoreApplication::sendEvent(box_, &release);
  }

  void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
             Qt::KeyboardModifiers modifiers = {}) {
    QMouseEvent e(type, QPointF(at), QPointF(box_->mapToGlobal(at)), button, buttons, modifiers);
    QCoreApplication::sendEvent(box_, &e);
  }

  void Step() {
    const std::uint8_t op = in_.Byte() % 11;
    switch (op) {
      case 0: {
        const Qt::Key key = kKeys[in_.Byte() % std::size(kKeys)];
        const std::uint8_t m = in_.Byte();
        Qt::KeyboardModifiers modifiers;
        if (m & 1) modifiers |= Qt::ShiftModifier;
        if (m & 2) modifiers |= Qt::ControlModifier;
        if (m & 4) modifiers |= Qt::AltModifier;
        QString text;
        if (!(m & 6) && key >= Qt::Key_Space && key <= Qt::Key_Z) text = QChar(key).toLower();
        Note("key " + QKeySequence(key | modifiers).toString().toStdString());
        Key(key, modifiers, text);
        break;
      }
      case 1: {
        const QString text = in_.Utf8();
        const int repeats = in_.Byte() % 8;
        Note("key text " + Shown(text) + " held " + std::to_string(repeats));
        Taint(text);
        for (int i = 0; i <= repeats; ++i) Key(Qt::Key_unknown, {}, text, i > 0);
        break;
      }
      case 2: {
        const QString preedit = in_.Utf8(), commit = in_.Utf8();
        const int from = in_.N32(), length = in_.N32();
        QList<QInputMethodEvent::Attribute> attributes;
        const int count = in_.Byte() % 4;
        for (int i = 0; i < count; ++i) {
          const std::uint8_t type = in_.Byte();
          const int start = in_.N16(), len = in_.N16();
          switch (type % 3) {
            case 0: {
              QTextCharFormat f;
              f.setFontUnderline(true);
              attributes.append({QInputMethodEvent::TextFormat, start, len, f});
              break;
            }
            case 1: attributes.append({QInputMethodEvent::Cursor, start, len}); break;
            default:
              attributes.append({QInputMethodEvent::Selection, start, len});
              // The box reads a selection as offsets into the text.
              TaintOffset(start);
              TaintOffset(start + len);
          }
        }
        Note("input method preedit " + Shown(preedit) + " commit " + Shown(commit) + " at " +
             std::to_string(from) + "+" + std::to_string(length) + ", " + std::to_string(count) +
             " attributes");
        Taint(preedit);
        Taint(commit);
        const int caret = box_->cursorPosition();
        if (!commit.isEmpty() || length > 0 || from != 0) {
          TaintOffset(std::clamp<qint64>(qint64(caret) + from, 0, box_->text().size()));
          TaintOffset(std::clamp<qint64>(qint64(caret) + from + std::max(0, length), 0,
                                         box_->text().size()));
        }
        QInputMethodEvent e(preedit, attributes);
        e.setCommitString(commit, from, length);
        QCoreApplication::sendEvent(box_, &e);
        break;
      }
      case 3: {
        const std::uint8_t kind = in_.Byte() % 7;
        const int x = in_.N32();
        const QPoint at(x, in_.Byte() % 40);
        Note("mouse " + std::to_string(kind) + " at " + std::to_string(at.x()) + "," +
             std::to_string(at.y()));
        switch (kind) {
          case 0: Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); break;
          case 1: Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); break;
          case 2: Mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); break;
          case 3:
          case 4:
            Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
            Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
            Mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
            Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
            if (kind == 4) {
              Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
              Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
            }
            break;
          case 5:
            Mouse(QEvent::MouseButtonPress, at, Qt::MiddleButton, Qt::MiddleButton);
            Mouse(QEvent::MouseButtonRelease, at, Qt::MiddleButton, Qt::NoButton);
            break;
          default:
            Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
            Mouse(QEvent::MouseMove, at + QPoint(in_.N16(), 0), Qt::NoButton, Qt::LeftButton);
            Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        }
        break;
      }
      case 4: {
        const std::uint8_t b = in_.Byte();
        QString text;
        if (b & 2) {
          text = QChar(char16_t(u'a' + in_.Byte() % 26));
          text += QString(in_.N16() & 0x7FFF, QChar(0x301));
        } else {
          const int n = in_.Byte();
          for (int i = 0; i < n; ++i) text += QChar(char16_t(in_.Byte() | (in_.Byte() << 8)));
        }
        const auto mode = b & 1 ? QClipboard::Selection : QClipboard::Clipboard;
        Note(std::string(b & 1 ? "selection " : "clipboard ") + Shown(text) +
             (b & 4 ? "" : ", pasted"));
        QGuiApplication::clipboard()->setText(text, mode);
        if (!(b & 4)) {
          Taint(text);
          if (mode == QClipboard::Clipboard)
            Key(Qt::Key_V, Qt::ControlModifier);
          else
            Key(Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
        }
        break;
      }
      case 5: {
        const int limit = in_.N32();
        Note("limit " + std::to_string(limit));
        const QString old = box_->text();
        const int oldLimit = box_->maxLength();
        const bool history = box_->isUndoAvailable() || box_->isRedoAvailable();
        box_->setMaxLength(limit);
        // A text cut by the limit counts as set by the program (the cut
        // clears the history); a limit lowered over a history keeps it, and
        // what an undo or a redo puts back is cut to the limit.
        if (box_->text() != old) {
          programText_ = box_->text();
          historyCut_ = false;
        } else if (box_->maxLength() < oldLimit && history) {
          historyCut_ = true;
        }
        break;
      }
      case 6: {
        static constexpr QAccessible::TextBoundaryType kTypes[] = {
            QAccessible::CharBoundary,     QAccessible::WordBoundary,
            QAccessible::SentenceBoundary, QAccessible::ParagraphBoundary,
            QAccessible::LineBoundary,     QAccessible::NoBoundary};
        const auto type = kTypes[in_.Byte() % std::size(kTypes)];
        const std::uint8_t how = in_.Byte() % 3;
        const int offset = in_.N32();
        Note("read " + std::to_string(how) + " type " + std::to_string(type) + " at " +
             std::to_string(offset));
        int start = 0, end = 0;
        QAccessibleTextInterface* r = QAccessible::queryAccessibleInterface(box_)->textInterface();
        const QString read = how == 0   ? r->textAtOffset(offset, type, &start, &end)
                             : how == 1 ? r->textBeforeOffset(offset, type, &start, &end)
                                        : r->textAfterOffset(offset, type, &start, &end);
        const QString text = box_->text();
        if (!read.isEmpty() &&
            (start < 0 || end > text.size() || start > end || text.mid(start, end - start) != read))
          Violated("a reading " + Shown(read) + " is not the text from " + std::to_string(start) +
                       " to " + std::to_string(end),
                   log_);
        break;
      }
      case 7: {
        const std::uint8_t call = in_.Byte() % 9;
        const int a = in_.N32(), b = in_.N32();
        const QString text = in_.Utf8();
        Note("screen reader call " + std::to_string(call) + " (" + std::to_string(a) + ", " +
             std::to_string(b) + ", " + Shown(text) + ")");
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(box_);
        QAccessibleTextInterface* r = i->textInterface();
        QAccessibleEditableTextInterface* e = i->editableTextInterface();
        if (call <= 4 || call == 6) {
          TaintOffset(a);
          TaintOffset(b);
        }
        if (call >= 4) Taint(text);
        const bool readOnly = box_->isReadOnly();
        const QString before = box_->text();
        switch (call) {
          case 0: r->setSelection(0, a, b); break;
          case 1: r->addSelection(a, b); break;
          case 2: r->setCursorPosition(a); break;
          case 3: e->deleteText(a, b); break;
          case 4: e->replaceText(a, b, text); break;
          case 5: i->setText(QAccessible::Value, text); break;
          case 6: e->insertText(a, text); break;
          case 7: r->offsetAtPoint(box_->mapToGlobal(QPoint(a % 100000, b % 100000))); break;
          default:
            r->characterRect(a);
            r->removeSelection(0);
            break;
        }
        if (readOnly && box_->text() != before)
          Violated("a screen reader edited the read-only box to " + Shown(box_->text()), log_);
        break;
      }
      case 8: {
        const QString piece = in_.Utf8();
        const int repeats = in_.Byte();
        QString text;
        for (int i = 0; i <= repeats; ++i) text += piece;
        Note("program sets " + Shown(text));
        Taint(text);
        box_->setText(text);
        programText_ = box_->text();
        historyCut_ = false;
        break;
      }
      case 9: {
        const std::uint8_t b = in_.Byte() % 6;
        Note("command " + std::to_string(b));
        switch (b) {
          case 0: box_->undo(); break;
          case 1: box_->redo(); break;
          case 2: box_->selectAll(); break;
          case 3: box_->copy(); break;
          case 4: box_->cut(); break;
          default:
            box_->paste();
            Taint(QGuiApplication::clipboard()->text());
            break;
        }
        break;
      }
      case 10: {
        const bool readOnly = in_.Byte() & 1;
        Note(readOnly ? "read-only" : "editable");
        box_->setReadOnly(readOnly);
        break;
      }
    }
  }

  void Check(qint64 work) {
    const QString text = box_->text();
    const int n = static_cast<int>(text.size());
    const int caret = box_->cursorPosition();
    if (caret < 0 || caret > n || box_->selectionStart() < 0 || box_->selectionEnd() > n ||
        box_->selectionStart() > box_->selectionEnd())
      Violated("caret " + std::to_string(caret) + ", selection " +
                   std::to_string(box_->selectionStart()) + ".." +
                   std::to_string(box_->selectionEnd()) + " outside " + std::to_string(n),
               log_);
    if (n > box_->maxLength())
      Violated(std::to_string(n) + " units over the limit of " + std::to_string(box_->maxLength()),
               log_);
    if (wellFormed_ && Unpaired(text))
      Violated("an unpaired surrogate from well-formed input", log_);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box_);
    QAccessibleTextInterface* r = a->textInterface();
    if (a->text(QAccessible::Value) != text || r->characterCount() != n ||
        r->cursorPosition() != caret)
      Violated("a screen reader reads another text or caret", log_);
    int start = 0, end = 0;
    const QString at = r->textAtOffset(caret, QAccessible::CharBoundary, &start, &end);
    if (!at.isEmpty() && (start < 0 || text.mid(start, end - start) != at || start > caret))
      Violated("the character at the caret reads " + Shown(at), log_);
    if (work > kMostWorkPerStep)
      Violated("one step laid out " + std::to_string(work) + " characters of " + std::to_string(n),
               log_);
  }

  Input in_;
  QWidget window_;
  TextBox* box_ = nullptr;
  QString programText_;
  bool historyCut_ = false;  // a limit came down over the history since
  bool wellFormed_ = true;
  std::string log_;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(contabrio::testing::QuietQt);
  // Never destroyed: Qt's input devices outlive main().
  new QApplication(*argc, *argv);
  contabrio::textbox::InstallAccessibleTextBox();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!qApp) {
    static int argc = 1;
    static char name[] = "text_box_fuzz";
    static char* argv[] = {name, nullptr};
    char** args = argv;
    LLVMFuzzerInitialize(&argc, &args);
  }
  Session session(data, size);
  session.Play();
  return 0;
}
