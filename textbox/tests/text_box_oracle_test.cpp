// SPDX-License-Identifier: GPL-3.0-or-later
// The text box held to Qt's own line edit: one table of scenarios (keys of
// the running platform's bindings, the mouse, the clipboard and the X11
// selection, input methods, a screen reader's readings and edits, long and
// right-to-left texts), each played into a QLineEdit without a length limit
// and into the box alike, through their public surface only. What the two
// leave behind must be the same: the text, the caret and the anchor, whether
// undo and redo are there, the clipboards, and what a screen reader reads.
//
// A row where the box is meant to differ says why (`differs`) and checks the
// box on its own terms, as `textbox/README.md` states them.

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTextCharFormat>
#include <QWindow>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qt_key_event.h"
#include "textbox/text_box.h"
#include "textbox/text_box_accessible.h"

namespace contabrio::testing {
namespace {

using textbox::TextBox;

// Rows use this as the length limit unless they set their own, because a QLineEdit stops at 32767
// characters by default and would cut the longer texts. The rows on extreme offsets also use it as
// the largest int.
constexpr int kNoLimit = std::numeric_limits<int>::max();
// The end of the text, wherever a position is asked for.
constexpr int kEnd = -1;

// One of the two under test, seen through what both offer.
struct Subject {
  // Exactly one of `box` and `edit` is set for a run; the helpers below take the box when its
  // pointer is set and the line edit otherwise.
  TextBox* box = nullptr;
  QLineEdit* edit = nullptr;
  // The points of the mouse steps: found on the line edit, where a click
  // puts its caret at the position asked for, and sent to the box as they
  // are.
  std::vector<QPoint>* points = nullptr;
  // Index of the next recorded point to replay. It moves on the box's run alone, so the box must
  // ask for its points in the same order in which the line edit's run recorded them.
  std::size_t nextPoint = 0;
  QStringList heard;    // what the steps read, in order
  qint64 mostWork = 0;  // the box: the most characters one step laid out

  // The cast gives the conditional a common type: TextBox* and QLineEdit* do not convert to each
  // other, but both convert to QWidget*.
  QWidget* Widget() const { return box ? static_cast<QWidget*>(box) : edit; }
  template <class F>
  auto On(F f) const {
    // The generic lambda is compiled for both widget types, whichever is set, so a member it names
    // must exist in both, and both calls must return the same type.
    return box ? f(box) : f(edit);
  }
  QString Text() const {
    return On([](auto* w) { return w->text(); });
  }
  // Counts UTF-16 units, the unit of each position in the table; an emoji outside the basic plane
  // counts as 2.
  int Size() const { return static_cast<int>(Text().size()); }
  // Keys are sent to the native window and reach the widget through the focus, as real ones do.
  // The handle exists once the window has been shown, which SetUp sees to.
  QWindow* Window() const { return Widget()->window()->windowHandle(); }
  QAccessibleInterface* Accessible() const {
    // Qt keeps and owns the interface it returns here, so callers must not delete it.
    return QAccessible::queryAccessibleInterface(Widget());
  }
  QAccessibleTextInterface* Reader() const { return Accessible()->textInterface(); }
  QAccessibleEditableTextInterface* Editor() const { return Accessible()->editableTextInterface(); }
  // The two classes name this hit test differently, so `On` cannot serve for it.
  int PositionAt(QPoint point) const {
    return box ? box->positionAt(point) : edit->cursorPositionAt(point);
  }
  QPoint PointAt(int position);
};

// Finds a point by asking the widget itself: it walks the middle row pixel by pixel, notes the
// first and last x that map to the position, and takes the middle of the two. If x 20 to 29 all
// give position 3, the result is x = 24. That stays clear of the borders between characters, where
// one pixel of difference in layout would change the answer.
QPoint Subject::PointAt(int position) {
  // A line edit places its text (its scroll, and so a text from right to
  // left at the right) only when it paints.
  Widget()->grab();
  // The box gets the line edit's point whatever position was asked for, so a difference in hit
  // testing shows in the outcome and is not hidden by a search of its own. With no recorded point
  // left, as when the line edit was not played, the box searches like the line edit does.
  if (box && points && nextPoint < points->size()) return (*points)[nextPoint++];
  // The end is worked out when the step runs, so it counts what earlier steps typed or deleted.
  if (position == kEnd) position = Size();
  const QWidget* w = Widget();
  const int y = w->height() / 2;
  // -1 stands for "not found yet", as x starts at 0.
  int first = -1, last = -1;
  for (int x = 0; x < w->width(); ++x)
    if (PositionAt({x, y}) == position) {
      // `first` stays at the first match while `last` follows each later one.
      if (first < 0) first = x;
      last = x;
    }
  // The centre of the widget is the fallback after a failed search: the test is marked as failed,
  // but the step can still play to its end.
  QPoint point(w->width() / 2, y);
  if (first < 0)
    ADD_FAILURE() << "no point puts the caret at " << position;
  else
    point.setX((first + last) / 2);
  // The fallback point is recorded too. Leaving it out would shift the later points by one place
  // in the box's run.
  if (!box && points) points->push_back(point);
  return point;
}

// One deferred action on whichever widget is under test. The table is built before the widgets
// are, and a step runs once for each of them, so a step must capture by value and keep no state
// from one run to the next.
struct Step {
  std::function<void(Subject&)> run;
};

// ---- What the steps are made of.

QString Units(const char16_t* text) { return QString::fromUtf16(text); }

// A text as it reads in a failure: plain ASCII as it is, the rest as
// \uXXXX, a long one by its length, its ends and a hash.
QString Shown(const QString& s) {
  // The ends are 24 units each, well under 80, so the recursion stops after one level. The hash
  // tells apart two long texts that differ in the middle alone.
  if (s.size() > 80)
    return QStringLiteral("%1 units: %2 ... %3 (hash %4)")
        .arg(s.size())
        .arg(Shown(s.left(24)), Shown(s.right(24)))
        .arg(qHash(s));
  QString out;
  for (QChar c : s) {
    if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
      out += c;
    else
      out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
  }
  // The quotes make an empty text visible as "", which some rows look for in their checks.
  return u'"' + out + u'"';
}

// Presses the first of the key's bindings on the running platform, so the same row tests other
// keys under another key scheme. The binding is looked up when the step runs, not when the table
// is built.
Step Key(QKeySequence::StandardKey key) {
  return {[key](Subject& s) {
    const QList<QKeySequence> bindings = QKeySequence::keyBindings(key);
    if (bindings.isEmpty()) {
      // Not every platform binds every key: the same nothing for both.
      s.heard << QStringLiteral("no key for %1").arg(key);
      return;
    }
    // Takes the first chord of the first binding; further bindings for the same command are not
    // tried.
    const QKeyCombination c = bindings.front()[0];
    QTest::keyClick(s.Window(), c.key(), c.keyboardModifiers());
  }};
}

// For keys fixed by the row whatever the scheme. The type of the enum picks the overload: a
// Qt::Key comes here, a QKeySequence::StandardKey goes to the one above.
Step Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  return {[=](Subject& s) { QTest::keyClick(s.Window(), key, modifiers); }};
}

// Keys typed one character each, as a keyboard layout gives them.
Step Type(const char16_t* text) {
  const QString typed = Units(text);
  return {[typed](Subject& s) {
    for (qsizetype i = 0; i < typed.size();) {
      // A surrogate pair goes out as the text of a single key, and a lone high surrogate as a key
      // of its own. Typing U+00E8, U+1F600 and U+200D thus makes three keys with texts of 1, 2 and
      // 1 units.
      const qsizetype n = typed[i].isHighSurrogate() && i + 1 < typed.size() ? 2 : 1;
      const QString c = typed.mid(i, n);
      i += n;
      // Key_unknown matches no binding, so the text alone decides what the key does.
      qt_handleKeyEvent(s.Window(), QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c, false, 1);
      qt_handleKeyEvent(s.Window(), QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, c, false,
                        1);
    }
  }};
}

// One key whose text is several characters, held down `repeats` times more.
Step KeyText(const char16_t* text, int repeats = 0) {
  const QString typed = Units(text);
  return {[typed, repeats](Subject& s) {
    // The loop runs `repeats` + 1 times, and the presses after the first are flagged as
    // auto-repeat. KeyText(u"xy", 3) makes four presses, eight characters in all.
    for (int i = 0; i <= repeats; ++i)
      qt_handleKeyEvent(s.Window(), QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed, i > 0,
                        static_cast<ushort>(typed.size()));
    // One release ends the whole run, as when a held key is let go.
    qt_handleKeyEvent(s.Window(), QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, typed, false,
                      static_cast<ushort>(typed.size()));
  }};
}

// `button` is the one that changed and `buttons` are those held after the event. A press therefore
// names the same button in both, a release passes NoButton as held, and a move passes NoButton as
// changed.
void SendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // The event goes straight to the widget and not through the window system. Qt therefore does not
  // join two quick presses into a double click, and `Clicks` has to send that event itself.
  QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, buttons, modifiers);
  QCoreApplication::sendEvent(w, &e);
}

Step Click(int position, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           Qt::MouseButton button = Qt::LeftButton) {
  return {[=](Subject& s) {
    // One point serves press and release, so the click cannot turn into a drag.
    const QPoint at = s.PointAt(position);
    SendMouse(s.Widget(), QEvent::MouseButtonPress, at, button, button, modifiers);
    SendMouse(s.Widget(), QEvent::MouseButtonRelease, at, button, Qt::NoButton, modifiers);
  }};
}

// A double click, with `clicks` 3 a third click after it, with `dragTo` the
// second press held and moved there.
Step Clicks(int position, int clicks, int dragTo = -2) {
  // -2 means no drag, because -1 is already `kEnd`. The events follow the order of a real double
  // click: press, release, double click in place of the second press, then release.
  return {[=](Subject& s) {
    const QPoint at = s.PointAt(position);
    QWidget* w = s.Widget();
    SendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    SendMouse(w, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    // Without a drag the button is let go where it was pressed.
    QPoint release = at;
    if (dragTo != -2) {
      // The second point is looked up while the button is held, so it comes after the first one in
      // the recorded list, in both runs.
      release = s.PointAt(dragTo);
      SendMouse(w, QEvent::MouseMove, release, Qt::NoButton, Qt::LeftButton);
    }
    SendMouse(w, QEvent::MouseButtonRelease, release, Qt::LeftButton, Qt::NoButton);
    // This press follows the double click at once and at the same point, which is what makes a
    // line edit count it as the third click.
    if (clicks == 3) {
      SendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
      SendMouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
  }};
}

Step Drag(int from, int to) {
  return {[=](Subject& s) {
    // Both points are found before the press, since a press moves the caret and that can scroll a
    // long text under a point found earlier. `from` is recorded before `to`.
    const QPoint a = s.PointAt(from), b = s.PointAt(to);
    QWidget* w = s.Widget();
    SendMouse(w, QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
    // A stop halfway gives the selection an intermediate state, which the next move has to
    // replace.
    SendMouse(w, QEvent::MouseMove, (a + b) / 2, Qt::NoButton, Qt::LeftButton);
    SendMouse(w, QEvent::MouseMove, b, Qt::NoButton, Qt::LeftButton);
    SendMouse(w, QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);
  }};
}

// Text dragged in from another program and dropped at a position.
Step Drop(int position, const char16_t* text) {
  // Copied into the step as a QString, so the events can be built anew for each run.
  const QString dropped = Units(text);
  return {[=](Subject& s) {
    const QPoint at = s.PointAt(position);
    // The data lives on the stack. That is enough because sendEvent returns only after the widget
    // has handled the event, so the object outlives its three uses.
    QMimeData data;
    data.setText(dropped);
    QWidget* w = s.Widget();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Enter and move come before the drop, as in a real drag, where a widget first says whether it
    // takes the data. No QDrag is running, so the events name no source widget.
    QCoreApplication::sendEvent(w, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &drop);
  }};
}

Step Clipboard(const char16_t* text, QClipboard::Mode mode = QClipboard::Clipboard) {
  const QString t = Units(text);
  // The subject is ignored: the clipboard belongs to the whole program. `Play` clears it before
  // the steps, so each run sets it again.
  return {[=](Subject&) { QGuiApplication::clipboard()->setText(t, mode); }};
}

// ---- Input methods.

using Attributes = QList<QInputMethodEvent::Attribute>;

Step Im(const char16_t* preedit, const char16_t* commit = u"", int from = 0, int length = 0,
        Attributes attributes = {}) {
  const QString p = Units(preedit), c = Units(commit);
  return {[=](Subject& s) {
    QInputMethodEvent e(p, attributes);
    // A range with an empty commit still has to be passed on, as it deletes text: -2 and 2 with
    // the caret at 3 in "abcdef" name "bc". A plain preedit leaves the commit unset.
    if (!c.isEmpty() || from || length) e.setCommitString(c, from, length);
    QCoreApplication::sendEvent(s.Widget(), &e);
  }};
}

// A selection an input method makes, as it sees the text: relative to the
// start of the surrounding text the widget gives it.
Step ImSelect(int start, int length) {
  // `start` is a position in the whole text. If the caret is at 1500 and the widget reports it as
  // 500 in the surrounding text, that text begins at 1000, and a start of 1400 is sent as 400.
  return {[=](Subject& s) {
    const QWidget* w = s.Widget();
    const int origin = w->inputMethodQuery(Qt::ImAbsolutePosition).toInt() -
                       w->inputMethodQuery(Qt::ImCursorPosition).toInt();
    // The empty preedit leaves the selection as the event's one effect. A negative length selects
    // backwards: start 5 and length -3 put the anchor at 5 and the caret at 2.
    QInputMethodEvent e(QString(), {{QInputMethodEvent::Selection, start - origin, length}});
    QCoreApplication::sendEvent(s.Widget(), &e);
  }};
}

// What an input method reads of the text around the caret.
Step ImRead() {
  return {[](Subject& s) {
    const QWidget* w = s.Widget();
    const QString around = w->inputMethodQuery(Qt::ImSurroundingText).toString();
    const int origin = w->inputMethodQuery(Qt::ImAbsolutePosition).toInt() -
                       w->inputMethodQuery(Qt::ImCursorPosition).toInt();
    // The origin is noted next to the text, so a surrounding text that begins later shows in the
    // comparison even where the caret within it looks plausible.
    s.heard << QStringLiteral(
                   "im: %1 from %2, caret %3, anchor %4, selected %5, before %6, after %7")
                   .arg(Shown(around))
                   .arg(origin)
                   .arg(w->inputMethodQuery(Qt::ImCursorPosition).toInt())
                   .arg(w->inputMethodQuery(Qt::ImAnchorPosition).toInt())
                   .arg(Shown(w->inputMethodQuery(Qt::ImCurrentSelection).toString()),
                        Shown(w->inputMethodQuery(Qt::ImTextBeforeCursor).toString()),
                        Shown(w->inputMethodQuery(Qt::ImTextAfterCursor).toString()));
  }};
}

// `start` and `length` count within the preedit. What is drawn is not part of the outcome, so such
// a row tests that a format disturbs neither the text nor the caret.
QInputMethodEvent::Attribute Format(int start, int length) {
  QTextCharFormat f;
  f.setFontUnderline(true);
  return {QInputMethodEvent::TextFormat, start, length, f};
}

// ---- A screen reader.

enum class Read { At, Before, After };

// Turns one reading into one line, with the text and the half-open range that came with it.
// Several rows match the tail of that line, such as "Rossi" [7, 12), so a change of the format
// must be carried over to them.
QString Reading(QAccessibleTextInterface* r, Read how, int offset,
                QAccessible::TextBoundaryType type) {
  // -7 is no offset a reading would give, so a call that leaves its results unset shows as such
  // and is not taken for the -1 that means none.
  int start = -7, end = -7;
  QString text;
  switch (how) {
    case Read::At: text = r->textAtOffset(offset, type, &start, &end); break;
    case Read::Before: text = r->textBeforeOffset(offset, type, &start, &end); break;
    case Read::After: text = r->textAfterOffset(offset, type, &start, &end); break;
  }
  // Indexed by the value of `Read`, so the names must keep the order of the enumerators.
  static const char* const kHow[] = {"at", "before", "after"};
  return QStringLiteral("%1(%2, type %3) = %4 [%5, %6)")
      .arg(QLatin1String(kHow[static_cast<int>(how)]))
      .arg(offset)
      .arg(type)
      .arg(Shown(text))
      .arg(start)
      .arg(end);
}

// Adds one line for each combination, with the types outermost, then the offsets, then the kinds
// of reading. Rows that check `heard` by index rely on this: offsets 5 and -2 with a single type
// and kind land in heard[0] and heard[1]. An offset of -2 means the caret, and -1 the end of the
// text.
Step Reads(std::vector<int> offsets, std::vector<QAccessible::TextBoundaryType> types,
           std::vector<Read> hows = {Read::At, Read::Before, Read::After}) {
  return {[=](Subject& s) {
    for (QAccessible::TextBoundaryType type : types)
      for (int offset : offsets)
        for (Read how : hows) s.heard << Reading(s.Reader(), how, offset, type);
  }};
}

// Hands the raw accessibility interfaces to the row's own function. What the calls return is not
// recorded, so a row sees their effect through the final outcome or reports a failure itself.
Step Access(std::function<void(QAccessibleTextInterface*, QAccessibleEditableTextInterface*,
                               QAccessibleInterface*)>
                call) {
  return {[=](Subject& s) { call(s.Reader(), s.Editor(), s.Accessible()); }};
}

// ---- The program and the window.

Step SetMaxLength(int length) {
  // Changes the limit in the middle of a scenario, whereas `Extra::maxLength` applies before the
  // text is set.
  return {[=](Subject& s) { s.On([&](auto* w) { w->setMaxLength(length); }); }};
}

// Whether the widget takes a key before the window's shortcuts could.
Step TakesBeforeShortcuts(std::vector<QKeyCombination> keys) {
  return {[=](Subject& s) {
    for (QKeyCombination k : keys) {
      QString text;
      // A plain printable key carries its character as text, as a keyboard sends it: Key_A gives
      // "a". This works because Qt's codes from Key_Space to Key_AsciiTilde equal the ASCII ones.
      // Keys with a modifier and keys such as Home go without text.
      if (k.keyboardModifiers() == Qt::NoModifier && k.key() >= Qt::Key_Space &&
          k.key() <= Qt::Key_AsciiTilde)
        text = QChar(k.key()).toLower();
      QKeyEvent e(QEvent::ShortcutOverride, k.key(), k.keyboardModifiers(), text);
      // The event starts out refused, so "taken" is recorded when the widget itself accepted it.
      e.ignore();
      QCoreApplication::sendEvent(s.Widget(), &e);
      s.heard << QStringLiteral("%1 %2").arg(
          QKeySequence(k).toString(),
          e.isAccepted() ? QStringLiteral("taken") : QStringLiteral("left"));
    }
  }};
}

// Both widgets make a new menu which the caller owns. It has to be fetched again after each
// change, because what can be chosen is settled when the menu is made.
std::unique_ptr<QMenu> MenuOf(Subject& s) {
  return std::unique_ptr<QMenu>(s.box ? s.box->createContextMenu()
                                      : s.edit->createStandardContextMenu());
}

// The context menu: each command's caption (its keyboard letter dropped
// unless `letters`), its keys and whether it can be chosen.
Step Menu(bool letters) {
  // The menu is read without being opened, so no popup takes the focus away from the widget.
  return {[=](Subject& s) {
    std::unique_ptr<QMenu> menu = MenuOf(s);
    for (QAction* a : menu->actions()) {
      if (a->isSeparator()) continue;
      QString caption = a->text();
      if (!letters) caption.remove(QLatin1Char('&'));
      s.heard << QStringLiteral("menu %1 %2").arg(Shown(caption), a->isEnabled() ? "on" : "off");
    }
  }};
}

// The box's menu in Italian, as a program in Italian gives it.
Step ItalianMenu() {
  return {[](Subject& s) {
    // On the line edit the step does nothing: the captions are a setting of the box alone.
    if (!s.box) return;
    s.box->setCaptions([](TextBox::Command command) {
      // The switch has no default, so a compiler can warn when a command is added without a
      // caption here.
      switch (command) {
        case TextBox::Command::Undo: return QStringLiteral("&Annulla");
        case TextBox::Command::Redo: return QStringLiteral("&Ripeti");
        case TextBox::Command::Cut: return QStringLiteral("&Taglia");
        case TextBox::Command::Copy: return QStringLiteral("&Copia");
        case TextBox::Command::Paste: return QStringLiteral("&Incolla");
        case TextBox::Command::Delete: return QStringLiteral("&Elimina");
        case TextBox::Command::SelectAll: return QStringLiteral("&Seleziona tutto");
      }
      // Reached by a value that is no enumerator; it also gives each path a return.
      return QString();
    });
  }};
}

// Chooses the context menu's item whose caption, letters dropped, starts so.
Step Choose(const char* caption) {
  // Captions are compared after the letter mark is taken out of a copy, since `text()` returns by
  // value and the action keeps its own. The prefix match lets a row leave out the keys that may
  // follow the name.
  return {[=](Subject& s) {
    std::unique_ptr<QMenu> menu = MenuOf(s);
    for (QAction* a : menu->actions())
      if (a->text().remove(QLatin1Char('&')).startsWith(QLatin1String(caption))) {
        // The action runs here, while the menu that owns it still exists; the menu goes when the
        // step returns.
        a->trigger();
        // The first match wins, and the failure below is reached when nothing matched.
        return;
      }
    ADD_FAILURE() << "no menu item " << caption;
  }};
}

// ---- What is compared.

struct Outcome {
  // All fields are copies, so an outcome stays valid after its widget has been deleted.
  QString text;
  // Equal to each other when nothing is selected.
  int cursor = 0, anchor = 0;
  bool undo = false, redo = false;
  QString clipboard, selection;
  QStringList heard;
  qint64 mostWork = 0;
};

// Everything but the work, as one text: a difference shows as a diff.
std::string Describe(const Outcome& o) {
  // Comparing one text instead of field after field puts all the differences of a row into a
  // single failure message. The work is left out because the line edit has no such count.
  QString d = QStringLiteral(
                  "text %1\ncaret %2, anchor %3\nundo %4, redo %5\nclipboard %6\n"
                  "X11 selection %7\n")
                  .arg(Shown(o.text))
                  .arg(o.cursor)
                  .arg(o.anchor)
                  .arg(o.undo)
                  .arg(o.redo)
                  .arg(Shown(o.clipboard), Shown(o.selection));
  for (const QString& h : o.heard) d += h + u'\n';
  return d.toStdString();
}

// What a row says besides its scenario.
struct Extra {
  // Why the box is meant to differ, and what it must do instead; `want`
  // gets the line edit's outcome unless the line edit would hang.
  const char* differs = nullptr;
  // Called in place of the full comparison, so a row that differs must itself check whatever still
  // has to agree. The second argument is null when `lineEditHangs` is set; the functions of those
  // rows do not read it.
  std::function<void(const Outcome& box, const Outcome* lineEdit)> want = {};
  // Set where the line edit would loop forever and stop the whole run; it is then not played at
  // all.
  bool lineEditHangs = false;
  bool x11Selection = false;  // needs the X11 selection
  bool readOnly = false;
  int maxLength = kNoLimit;
  // Must not be null, as its first character is read to see whether there is anything to put
  // there. Empty leaves the clipboard cleared.
  const char16_t* clipboard = u"";  // on the clipboard before the steps
};

// The constructor lets a row leave out `extra` and give its text as a literal or a QString alike.
struct Row {
  Row(const char* n, QString t, int a, int c, std::vector<Step> s, Extra e = {})
      : name(n),
        text(std::move(t)),
        anchor(a),
        cursor(c),
        steps(std::move(s)),
        extra(std::move(e)) {}
  // The pointer is kept, not the characters, so a name must be a string literal or live as long as
  // the table.
  const char* name;
  QString text;
  int anchor, cursor;  // the selection after the program set the text
  std::vector<Step> steps;
  Extra extra;
};

// Macros and not constants, so that they join with the literals next to them, as in u"a" E_ACUTE
// u"z". This one is two units but one grapheme, a letter and its combining accent.
#define E_ACUTE u"e\u0301"
// One character, two units: a surrogate pair.
#define FACE u"\U0001F600"
// Four units, so position 4 is its end.
#define HEBREW u"\u05E9\u05DC\u05D5\u05DD"
// Five units.
#define ARABIC u"\u0645\u0631\u062D\u0628\u0627"

using QKS = QKeySequence;
constexpr auto kChar = QAccessible::CharBoundary;
constexpr auto kWord = QAccessible::WordBoundary;
constexpr auto kSentence = QAccessible::SentenceBoundary;
constexpr auto kLine = QAccessible::LineBoundary;
constexpr auto kParagraph = QAccessible::ParagraphBoundary;
constexpr auto kWhole = QAccessible::NoBoundary;

// Makes the same text on each call, so both runs see the same. Word i has 1 + (i * 7) % 11
// letters, which gives lengths 1, 8, 4, 11, 7 and so on, and a comma follows each fifth word from
// the first on: "a, bbbbbbbb cccc ddddddddddd eeeeeee fff, ".
QString Words(int units) {
  QString text;
  for (int i = 0; text.size() < units; ++i)
    text += QString(1 + (i * 7) % 11, QChar(char16_t(u'a' + i % 26))) +
            QLatin1String(i % 5 ? " " : ", ");
  // The loop overshoots by part of a word, and the cut makes the length exact.
  return text.left(units);
}

QString Digits(int units) {
  QString digits(units, QChar(u'0'));
  // The digit at index i is i % 10, so a character read back tells something about where it came
  // from, and the text has no space to break at.
  for (int i = 0; i < units; ++i) digits[i] = QChar(char16_t(u'0' + i % 10));
  return digits;
}

// A screen reader's edit is the player's, undone as typing is, with the
// caret after it; the line edit's set its whole text, which clears its undo
// and puts its caret at the end.
constexpr const char* kScreenReaderEdits =
    "a screen reader's edit is undone as typing is and leaves the caret after it; the line "
    "edit's clear its undo and put the caret at the end";
// `line` is read without a check, so a row that uses this must not set `lineEditHangs`.
void ScreenReaderEdit(const Outcome& box, const Outcome* line) {
  EXPECT_EQ(box.text, line->text);
  EXPECT_TRUE(box.undo);
  EXPECT_FALSE(line->undo);
}

// Whether the keys follow Windows' scheme (the offscreen platform's on any
// system), where an arrow over a selection steps from the caret.
bool WindowsScheme() {
  // Alt+Backspace is bound to Undo in the Windows scheme alone, which makes it a sign of that
  // scheme.
  return QKeySequence::keyBindings(QKeySequence::Undo)
      .contains(QKeySequence(Qt::AltModifier | Qt::Key_Backspace));
}

// The checks of a row where the box is meant to differ.
void InsideTheText(const Outcome& o) {
  // Both ends of the range are allowed: the caret may stand after the last character. This is the
  // least a row can ask where the line edit's own result is no guide.
  EXPECT_GE(o.cursor, 0);
  EXPECT_LE(o.cursor, o.text.size());
  EXPECT_GE(o.anchor, 0);
  EXPECT_LE(o.anchor, o.text.size());
}

// The table is laid out by hand, a row to a scenario.
// clang-format off
std::vector<Row> Rows() {
  // The positions in the rows count into these two. In "Giulia Rossi" the space is at 6, the
  // second word is [7, 12) and the end is 12; in "hello world" the space is at 5 and the end is
  // 11.
  const QString giulia = QStringLiteral("Giulia Rossi");
  const QString hello = QStringLiteral("hello world");
  // A row gives a name, the text, the anchor, the caret, the steps and at times extras.
  // TypingInTheMiddle starts with "Gia" and the caret at 2, and typing "uli" gives "Giulia". No
  // expected value is written down: a row without `differs` passes when both widgets end up the
  // same.
  std::vector<Row> rows = {
      // ---- Keys.
      {"TypingReplacesTheSelection", "Giulia", 0, 6, {Type(u"Ma")}},
      {"TypingInTheMiddle", "Gia", 2, 2, {Type(u"uli")}},
      {"TypedAccentsAndEmoji", "", 0, 0, {Type(u"\u00E8" FACE u"\u200D")}},
      {"AKeyOfSeveralCharactersHeldDown", "ab", 1, 1, {KeyText(u"xy", 3), KeyText(u"z")}},
      {"TypedControlCharactersAreNoText", "ab", 2, 2, {Type(u"\t\r\n\u0007")}},
      {"BackspaceTakesAnAccentTypedApart", Units(u"a" E_ACUTE), 3, 3, {Key(Qt::Key_Backspace)}},
      {"BackspaceTakesAWholeSurrogatePair", Units(u"a" FACE), 3, 3, {Key(Qt::Key_Backspace)}},
      {"BackspaceTakesTheSelection", "Giulia", 1, 4, {Key(Qt::Key_Backspace)}},
      {"DeleteTakesAWholeGrapheme", Units(u"a" E_ACUTE u"z"), 1, 1, {Key(QKS::Delete)}},
      {"DeleteTakesAWholeSurrogatePair", Units(FACE u"z"), 0, 0, {Key(QKS::Delete)}},
      {"ArrowsStepOverGraphemes", Units(E_ACUTE FACE u"z"), 0, 0,
       {Key(QKS::MoveToNextChar), Key(QKS::MoveToNextChar), Key(QKS::MoveToNextChar),
        Key(QKS::MoveToPreviousChar)}},
      {"ShiftLeftSelectsAGrapheme", Units(u"a" FACE), 3, 3, {Key(QKS::SelectPreviousChar)}},
      {"ArrowsAtTheEdgesStay", "ab", 0, 0,
       {Key(QKS::MoveToPreviousChar), Key(QKS::MoveToEndOfLine), Key(QKS::MoveToNextChar)}},
      {"HomeAndEnd", "Giulia", 3, 3, {Key(QKS::MoveToStartOfLine)}},
      {"EndAfterHome", "Giulia", 3, 3, {Key(QKS::MoveToStartOfLine), Key(QKS::MoveToEndOfLine)}},
      {"ShiftHomeKeepsTheOtherEnd", "abc def", 4, 7, {Key(QKS::SelectStartOfLine)}},
      {"ShiftEndSelectsToTheEnd", "Giulia", 2, 2, {Key(QKS::SelectEndOfLine)}},
      {"HomeAndEndKeys", "Giulia", 3, 3,
       {Key(Qt::Key_Home), Key(Qt::Key_End, Qt::ShiftModifier), Key(Qt::Key_Left)}},
      {"WordsForward", "hello world foo", 0, 0, {Key(QKS::MoveToNextWord), Key(QKS::MoveToNextWord)}},
      {"WordsBack", "hello world foo", 15, 15,
       {Key(QKS::MoveToPreviousWord), Key(QKS::MoveToPreviousWord)}},
      {"WordsStopAtPunctuation", "3+4=7", 0, 0,
       {Key(QKS::MoveToNextWord), Key(QKS::MoveToNextWord), Key(QKS::MoveToNextWord)}},
      {"WordsOverRunsOfSpaces", "a   b, c", 8, 8,
       {Key(QKS::MoveToPreviousWord), Key(QKS::MoveToPreviousWord), Key(QKS::MoveToPreviousWord)}},
      {"SelectWordBack", hello, 11, 11, {Key(QKS::SelectPreviousWord)}},
      {"SelectWordForward", hello, 0, 0, {Key(QKS::SelectNextWord), Key(QKS::SelectNextWord)}},
      {"DeleteStartOfWord", hello, 8, 8, {Key(QKS::DeleteStartOfWord)}},
      {"DeleteEndOfWord", "hello rld", 2, 2, {Key(QKS::DeleteEndOfWord)}},
      {"DeleteEndOfLine", hello, 5, 5, {Key(QKS::DeleteEndOfLine)}},
      {"SelectAllThenType", "Giulia", 2, 2, {Key(QKS::SelectAll), Type(u"x")}},
      {"UpAndDownDoNothing", "ab", 1, 1, {Key(Qt::Key_Up), Key(Qt::Key_Down)}},
      {"ArrowsLeaveASelectionAsTheSchemeDoes", hello, 2, 7, {Key(QKS::MoveToNextChar)}},
      {"LeftLeavesASelectionAsTheSchemeDoes", hello, 0, 11, {Key(QKS::MoveToPreviousChar)}},
      {"ShiftArrowsOverASelection", hello, 2, 7,
       {Key(QKS::SelectNextChar), Key(QKS::SelectPreviousChar), Key(QKS::SelectPreviousChar)}},
      {"WordKeysOverASelection", hello, 2, 7, {Key(QKS::MoveToNextWord)}},

      // ---- Undo and redo.
      {"UndoTakesBackTheTypingAtOnce", "", 0, 0, {Type(u"abc"), Key(QKS::Undo)}},
      {"RedoTypesItAgain", "", 0, 0, {Type(u"ab"), Key(QKS::Undo), Key(QKS::Redo)}},
      {"UndoTakesBackspacesApartFromTyping", "abc", 3, 3,
       {Type(u"xy"), Key(Qt::Key_Backspace), Key(Qt::Key_Backspace), Key(QKS::Undo)}},
      {"UndoTwiceGoesBackToTheStart", "abc", 3, 3,
       {Type(u"xy"), Key(Qt::Key_Backspace), Key(QKS::Undo), Key(QKS::Undo)}},
      {"UndoAfterACaretMove", "", 0, 0,
       {Type(u"ab"), Key(QKS::MoveToStartOfLine), Type(u"c"), Key(QKS::Undo)}},
      {"UndoRestoresTheSelection", "Giulia", 0, 3, {Type(u"M"), Key(QKS::Undo)}},
      {"UndoOfDeletesForward", "abcdef", 1, 1,
       {Key(QKS::Delete), Key(QKS::Delete), Key(QKS::Undo)}},
      {"RedoWithNothingUndone", "ab", 2, 2, {Key(QKS::Redo)}},
      {"TypingAfterUndoDropsTheRedo", "", 0, 0,
       {Type(u"ab"), Key(QKS::Undo), Type(u"c"), Key(QKS::Redo)}},
      {"UndoEverythingGivesBackTheProgramsText", "Giulia", 6, 6,
       {Type(u" R"), Key(QKS::MoveToStartOfLine), Key(QKS::Delete), Key(QKS::SelectAll),
        Type(u"x"), Key(QKS::Undo), Key(QKS::Undo), Key(QKS::Undo), Key(QKS::Undo),
        Key(QKS::Undo)}},

      // ---- The clipboard and the X11 selection.
      {"CutAndPasteAtTheEnd", "Giulia", 0, 3,
       {Key(QKS::Cut), Key(QKS::MoveToEndOfLine), Key(QKS::Paste)}},
      {"PasteOverTheSelection", "ab", 0, 1, {Key(QKS::Paste)}, {.clipboard = u"xy"}},
      {"PasteKeepsLineBreaks", "", 0, 0, {Key(QKS::Paste)}, {.clipboard = u"3\n4\r\n5\t6"}},
      {"UndoOfAPaste", "ab", 2, 2, {Key(QKS::Paste), Key(QKS::Undo)}, {.clipboard = u"xyz"}},
      {"PastingNothing", "ab", 1, 1, {Key(QKS::Paste), Key(QKS::Undo)}},
      {"PastingNothingOverASelection", "abc", 1, 2, {Key(QKS::Paste)}},
      {"CopyWithNothingSelected", "ab", 1, 1, {Key(QKS::Copy)}, {.clipboard = u"keep"}},
      {"CopyKeepsTheText", "Giulia", 1, 4, {Key(QKS::Copy)}},
      {"PasteALoneSurrogate", "ab", 1, 1, {Key(QKS::Paste)}, {.clipboard = u"x\xD800y"}},
      {"ShiftInsertAndShiftDelete", "Giulia", 0, 2,
       {Key(Qt::Key_Insert, Qt::ControlModifier), Key(QKS::MoveToEndOfLine),
        Key(Qt::Key_Insert, Qt::ShiftModifier), Key(QKS::SelectPreviousChar),
        Key(Qt::Key_Delete, Qt::ShiftModifier)}},
      {"KeySelectionIsTheX11Selection", "Giulia", 2, 2, {Key(QKS::SelectEndOfLine)},
       {.x11Selection = true}},
      {"SelectAllIsTheX11Selection", "Giulia", 2, 2, {Key(QKS::SelectAll)}, {.x11Selection = true}},
      {"CopyIsTheX11SelectionToo", "Giulia", 0, 3, {Key(QKS::Copy)},
       {.x11Selection = true}},
      {"CtrlShiftInsertPastesTheX11Selection", "ab", 1, 1,
       {Clipboard(u"sel", QClipboard::Selection),
        Key(Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier)},
       {.x11Selection = true}},

      // ---- The mouse.
      {"AClickPlacesTheCaret", hello, 11, 11, {Click(3), Click(0), Click(6)}},
      {"AClickAtTheEnd", hello, 0, 0, {Click(kEnd)}},
      {"AClickDeselects", hello, 0, 11, {Click(4)}},
      {"AShiftClickExtends", hello, 10, 10, {Click(2, Qt::ShiftModifier)}},
      {"AShiftClickFromASelection", hello, 1, 3, {Click(8, Qt::ShiftModifier)}},
      {"ADragSelects", hello, 0, 0, {Drag(1, 8)}},
      {"ADragBackwards", hello, 0, 0, {Drag(8, 1)}},
      {"ADragOverAnEmoji", Units(u"a" FACE E_ACUTE u"b"), 0, 0, {Drag(0, 3)}},
      {"ADoubleClickTakesAWord", hello, 0, 0, {Clicks(8, 2)}},
      {"ADoubleClickAtAWordsEnd", hello, 0, 0, {Clicks(5, 2)}},
      {"ADoubleClickOnSpaces", "ab   cd", 0, 0, {Clicks(3, 2)}},
      {"ADoubleClickOnPunctuation", "3+4=7", 0, 0, {Clicks(2, 2)}},
      {"ATripleClickSelectsAll", hello, 0, 0, {Clicks(3, 3)}},
      {"ADoubleClickThenTyping", hello, 0, 0, {Clicks(1, 2), Type(u"ciao")}},
      {"AMouseSelectionIsTheX11Selection", hello, 0, 0, {Drag(0, 5)}, {.x11Selection = true}},
      {"ADoubleClickIsTheX11Selection", hello, 0, 0, {Clicks(8, 2)}, {.x11Selection = true}},
      {"AMiddleClickPastesTheX11Selection", hello, 0, 0,
       {Clipboard(u"Rossi ", QClipboard::Selection), Click(6, {}, Qt::MiddleButton),
        Key(QKS::Undo)},
       {.x11Selection = true}},
      {"ARightClickLeavesTheCaret", hello, 2, 4, {Click(8, {}, Qt::RightButton)}},
      {"ADropInsertsTheText", hello, 0, 0, {Drop(6, u"big "), Key(QKS::Undo), Key(QKS::Redo)}},

      // ---- Input methods.
      {"APreeditIsNoTextYet", "ab", 2, 2, {Im(u"e"), ImRead()}},
      {"APreeditThenItsCommit", "ab", 2, 2, {Im(u"e"), Im(u"", u"\u00E8"), ImRead()}},
      {"APreeditOverASelection", "abcd", 1, 3, {Im(u"x"), Im(u"", u"y")}},
      {"ACommitReplacesTheSelection", "abcd", 1, 3, {Im(u"", u"XY")}},
      {"AReplacementBeforeTheCaret", "ab\u00E8", 3, 3, {Im(u"", u"X", -2, 1)}},
      {"AReplacementAfterTheCaret", "abcdef", 2, 2, {Im(u"", u"X", 1, 2)}},
      {"AReplacementWithNothingCommitted", "abcdef", 3, 3, {Im(u"", u"", -2, 2)}},
      {"APreeditWithItsCaretAndFormat", "ab", 1, 1,
       {Im(u"xyz", u"", 0, 0, {{QInputMethodEvent::Cursor, 1, 1}, Format(0, 2)}), ImRead()}},
      {"ASelectionFromTheInputMethod", "hello world", 11, 11, {ImSelect(6, 5), ImRead()}},
      {"ASelectionBackwardsFromTheInputMethod", "hello world", 11, 11, {ImSelect(5, -3)}},
      {"ACommitUndoneAtOnce", "ab", 2, 2,
       {Im(u"", u"x"), Im(u"", u"y"), Type(u"z"), Key(QKS::Undo)}},
      {"WhatAnInputMethodReads", "Giulia Rossi", 2, 9, {ImRead()}},
      {"AnInputMethodSelectsAWordOfALongText", Words(2000), 1500, 1500,
       {ImSelect(1400, 6)}},

      // ---- A screen reader reads.
      {"ReadingByCharactersAndWords", giulia, 3, 3,
       {Reads({0, 3, 5, 6, 7, 11, -2}, {kChar}), Reads({0, 3, 5, 6, 7, 11, -2}, {kWord}, {Read::At, Read::After}),
        Reads({6, 7, 11}, {kWord}, {Read::Before})}},
      {"ReadingAccentsEmojiAndPunctuation", Units(u"a" E_ACUTE FACE u" \u00E8! 3+4"), 0, 0,
       {Reads({0, 1, 2, 3, 5, 6, 7, 8, 9, 10}, {kChar}),
        Reads({0, 1, 2, 3, 5, 6, 7, 8, 9, 10}, {kWord}, {Read::At, Read::After}),
        Reads({5, 6, 7, 8, 9, 10}, {kWord}, {Read::Before})}},
      {"ReadingAtTheEndByCharacters", giulia, 12, 12, {Reads({12, -1}, {kChar})}},
      {"ReadingAfterTheEnd", giulia, 0, 0, {Reads({13, 100, -3}, {kChar, kWord})}},
      {"ReadingSentencesLinesAndTheWhole", "Uno due. Tre quattro! Cinque", 0, 0,
       {Reads({0, 5, 9, 22}, {kSentence}, {Read::At, Read::After}),
        Reads({0, 9, 22}, {kSentence}, {Read::Before}),
        Reads({0, 5, 9, 22}, {kLine, kParagraph, kWhole})}},
      {"ReadingAnEmptyBox", "", 0, 0, {Reads({0, -1, -2}, {kChar, kWord, kSentence, kLine})}},
      {"TheWordBeforeTheEnd", giulia, 0, 0, {Reads({12, -1}, {kWord}, {Read::Before})}},
      {"TheCaretsSentenceAndLine", "Uno due. Tre", 5, 5,
       {Reads({-2}, {kSentence, kLine}, {Read::At, Read::After}),
        Reads({-2}, {kLine}, {Read::Before})}},
      {"WordsAfterAZeroWidthSpace", Units(u"\u200BGiulia Rossi"), 0, 0,
       {Reads({1, 3, 8}, {kWord}, {Read::At, Read::After})}},
      {"NoSelectionReadsAsNone", giulia, 3, 3,
       {Access([](QAccessibleTextInterface* r, auto*, auto*) {
          // The call is made although there is no selection. Starting from -7 shows whether it
          // writes -1 to both results or just leaves them alone.
          int from = -7, to = -7;
          r->selection(0, &from, &to);
          if (from != -1 || to != -1) ADD_FAILURE() << "no selection reads as [" << from << ", " << to << ")";
        })}},
      {"ReadingTheCaretAndSelection", giulia, 2, 9, {Reads({-2}, {kChar, kWord})}},

      // ---- A screen reader edits.
      {"AScreenReaderMovesTheCaret", giulia, 0, 0,
       {Access([](QAccessibleTextInterface* r, auto*, auto*) { r->setCursorPosition(7); }),
        Type(u"x")}},
      {"AScreenReaderSelects", giulia, 0, 0,
       {Access([](QAccessibleTextInterface* r, auto*, auto*) { r->setSelection(0, 2, 9); }),
        Key(QKS::Copy)}},
      {"AScreenReaderSelectsBackwards", giulia, 0, 0,
       {Access([](QAccessibleTextInterface* r, auto*, auto*) { r->setSelection(0, 9, 2); })}},
      {"AScreenReaderAddsAndRemovesASelection", giulia, 0, 0,
       {Access([](QAccessibleTextInterface* r, auto*, auto*) { r->addSelection(1, 4); }),
        Reads({-2}, {kChar}),
        Access([](QAccessibleTextInterface* r, auto*, auto*) { r->removeSelection(0); })}},

      // ---- Long texts.
      {"ALongTextByKeys", Words(3000), 0, 0,
       {Key(QKS::MoveToEndOfLine), Type(u"x"), Key(QKS::MoveToPreviousWord),
        Key(QKS::MoveToPreviousWord), Key(QKS::SelectStartOfLine), Key(QKS::Copy),
        Key(QKS::MoveToNextWord), Key(Qt::Key_Backspace), Reads({1000, 2990}, {kChar, kWord})}},
      {"ALongTextByTheMouse", Words(3000), 0, 0, {Click(5), Drag(2, 9), Clicks(4, 2)}},
      {"AHundredThousandDigitsTypedAtTheEnd", Digits(100000), 0, 0,
       {Key(QKS::MoveToEndOfLine), Type(u"8"), Key(Qt::Key_Backspace), Type(u"9"),
        Key(QKS::Undo), Reads({-2, 99990}, {kChar})}},
      {"ALongGraphemeMovesAsOne", "a" + QString(4000, QChar(0x301)) + "bc", 0, 0,
       {Key(QKS::MoveToNextChar), Key(QKS::MoveToNextChar), Key(QKS::MoveToPreviousChar),
        Key(QKS::Delete), Key(QKS::Undo), Key(QKS::MoveToEndOfLine), Key(Qt::Key_Backspace)}},

      // ---- Right-to-left text.
      {"RightToLeftRightArrow", Units(HEBREW), 2, 2, {Key(Qt::Key_Right), Key(Qt::Key_Right)}},
      {"RightToLeftShiftLeftAtTheEnd", Units(HEBREW), 4, 4, {Key(Qt::Key_Left, Qt::ShiftModifier)}},
      {"RightToLeftWordKeys", Units(HEBREW u" " ARABIC u" " HEBREW), 0, 0,
       {Key(QKS::MoveToNextWord), Key(QKS::MoveToNextWord), Key(QKS::MoveToPreviousWord)}},
      {"MixedDirectionsArrows", Units(u"\u05D3\u05E0\u05D9 12 abc"), 0, 0,
       {Key(Qt::Key_Right), Key(Qt::Key_Right), Key(Qt::Key_Right), Key(Qt::Key_Right),
        Key(Qt::Key_Right), Key(Qt::Key_Right, Qt::ShiftModifier)}},
      {"RightToLeftClicks", Units(ARABIC u" " ARABIC), 0, 0, {Click(2), Click(kEnd), Drag(1, 4)}},
      {"RightToLeftHomeEndAndDeletes", Units(ARABIC), 2, 2,
       {Key(QKS::Delete), Key(Qt::Key_Backspace), Key(QKS::MoveToEndOfLine), Type(u"\u0627")}},
      {"ALongRightToLeftText",
       [] {
         // The word and its space are 6 units, so the loop ends at exactly 3000 units, 500 words.
         QString t;
         while (t.size() < 3000) t += Units(ARABIC u" ");
         return t;
       }(),
       0, 0,
       {Key(QKS::MoveToEndOfLine), Key(Qt::Key_Right), Key(Qt::Key_Left, Qt::ShiftModifier)}},

      // ---- The context menu and the window's shortcuts.
      {"TheMenuOffersWhatALineEditOffers", giulia, 0, 3,
       {Type(u"x"), Key(QKS::SelectAll), Menu(false), Choose("Copy"), Menu(false), Choose("Cut"),
        Menu(false), Choose("Paste"), Choose("Undo"), Menu(false)},
       {.clipboard = u"c"}},
      {"AReadOnlyBoxsMenu", giulia, 0, 3, {Menu(false)}, {.readOnly = true}},
      {"KeysTakenBeforeTheWindowsShortcuts", giulia, 0, 3,
       {TakesBeforeShortcuts({Qt::Key_A, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Home,
                              Qt::Key_End, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Return,
                              Qt::Key_Escape, Qt::Key_F1, Qt::CTRL | Qt::Key_C,
                              Qt::CTRL | Qt::Key_V, Qt::CTRL | Qt::Key_Z, Qt::CTRL | Qt::Key_A,
                              Qt::CTRL | Qt::Key_Left, Qt::SHIFT | Qt::Key_Home,
                              Qt::ALT | Qt::Key_F})}},
      {"AReadOnlyBoxLeavesEditingKeys", giulia, 0, 3,
       {TakesBeforeShortcuts({Qt::Key_A, Qt::Key_Backspace, Qt::Key_Delete, Qt::CTRL | Qt::Key_V,
                              Qt::CTRL | Qt::Key_Z, Qt::CTRL | Qt::Key_X, Qt::CTRL | Qt::Key_C,
                              Qt::Key_Left})},
       {.readOnly = true}},
      {"AReadOnlyBoxMovesAndCopiesOnly", giulia, 2, 2,
       {Type(u"a"), Key(Qt::Key_Backspace), Key(QKS::Delete), Key(QKS::Paste),
        Key(QKS::SelectNextWord), Key(QKS::Cut), Key(QKS::Copy)},
       {.readOnly = true, .clipboard = u"paste"}},
  };

  // ---- Where the box is meant to differ.
  rows.push_back({"AReadOnlyBoxTakesNoEditFromOutside", giulia, 2, 2,
                  {Im(u"", u"x"), Access([](auto*, QAccessibleEditableTextInterface* e, auto*) {
                     // Two edits by the accessibility interface follow the input method's commit,
                     // so both ways in from outside are tried on the same read-only widget.
                     e->insertText(0, "no");
                     e->deleteText(0, 3);
                   })},
                  {.differs = "a read-only line edit still takes an input method's commit and a "
                              "screen reader's edits; the box takes none",
                   .want = [](const Outcome& box, const Outcome* line) {
                     EXPECT_EQ(box.text, "Giulia Rossi");
                     // Shows that the line edit does change, which is what sets this row apart
                     // from the ones compared in full.
                     EXPECT_NE(line->text, "Giulia Rossi");
                   },
                   .readOnly = true}});
  rows.push_back({"AReplacementReachingPastTheStart", "abcdef", 2, 2, {Im(u"", u"X", -10, 11)},
                  {.differs = "the line edit keeps the text a replacement reaching past the start "
                              "covers, and leaves it selected; the box replaces the part of the "
                              "range that lies in the text ([-8, 3) from the caret: abc)",
                   .want = [](const Outcome& box, const Outcome* line) {
                     // With the caret at 2, from -10 and length 11 the range is [-8, 3). Its part
                     // inside the text is [0, 3), so "abc" gives way to "X" and the caret stands
                     // after it, at 1.
                     EXPECT_EQ(box.text, "Xdef");
                     EXPECT_EQ(box.cursor, 1);
                     EXPECT_NE(line->text, "Xdef");
                   }}});
  rows.push_back({"TheSentenceBeforeTheFirst", "Uno due. Tre", 5, 5,
                  {Reads({5, -2}, {kSentence}, {Read::Before})},
                  {.differs = "before the first sentence the line edit reads nothing from -1 to "
                              "0; the box reads nothing, at no offset, as before a text's start",
                   .want = [](const Outcome& box, const Outcome* line) {
                     // The two readings are at offset 5 and at the caret, which is also at 5. The
                     // summary lines that `Play` adds come after them and are not looked at.
                     for (int i = 0; i < 2; ++i) {
                       EXPECT_TRUE(box.heard[i].endsWith(QLatin1String("\"\" [-1, -1)")))
                           << box.heard[i].toStdString();
                       EXPECT_TRUE(line->heard[i].endsWith(QLatin1String("\"\" [-1, 0)")))
                           << line->heard[i].toStdString();
                     }
                   }}});
  rows.push_back({"TheWordBeforeTheFirst", giulia, 3, 3, {Reads({0, 3, -2}, {kWord}, {Read::Before})},
                  {.differs = "before the first word the line edit reads nothing from -1 to 0; "
                              "the box reads nothing, at no offset, as before a text's start",
                   .want = [](const Outcome& box, const Outcome* line) {
                     // Offsets 0 and 3 and the caret at 3 all lie in the first word, so none of
                     // the three has a word before it.
                     for (int i = 0; i < 3; ++i)
                       EXPECT_TRUE(box.heard[i].endsWith(QLatin1String("\"\" [-1, -1)")))
                           << box.heard[i].toStdString();
                     // (At 0 the line edit reads nothing at no offset too.)
                     for (int i = 1; i < 3; ++i)
                       EXPECT_TRUE(line->heard[i].endsWith(QLatin1String("\"\" [-1, 0)")))
                           << line->heard[i].toStdString();
                   }}});
  rows.push_back({"ALongTextEditedByAScreenReader", Words(3000), 0, 0,
       {Access([](auto*, QAccessibleEditableTextInterface* e, auto*) {
          // Ten characters become four, leaving 2994. The readings at 1500 and 1503 then hit the
          // first and the last letter of "here".
          e->replaceText(1500, 1510, "here");
        }),
        Reads({1500, 1503}, {kChar, kWord})}, {.differs = kScreenReaderEdits, .want = ScreenReaderEdit}});
  // The insertion goes after the four Hebrew letters and makes seven units; the readings fall on
  // the first letter, the new space and the "2".
  rows.push_back({"AScreenReaderEditsARightToLeftName", Units(HEBREW), 0, 0,
       {Access([](auto*, QAccessibleEditableTextInterface* e, auto*) { e->insertText(4, " 12"); }),
        Reads({0, 4, 6}, {kChar, kWord})}, {.differs = kScreenReaderEdits, .want = ScreenReaderEdit}});
  // Sets the whole value at once through the general interface and not by a range.
  rows.push_back({"AScreenReaderSetsTheValue", giulia, 12, 12,
       {Access([](auto*, auto*, QAccessibleInterface* a) { a->setText(QAccessible::Value, "Anna"); })}, {.differs = kScreenReaderEdits, .want = ScreenReaderEdit}});
  rows.push_back({"AScreenReaderReplaces", giulia, 12, 12,
       {Access([](auto*, QAccessibleEditableTextInterface* e, auto*) {
          // The end of the range is exclusive: [0, 6) is "Giulia" without its space, which leaves
          // "Maria Rossi".
          e->replaceText(0, 6, "Maria");
        })}, {.differs = kScreenReaderEdits, .want = ScreenReaderEdit}});
  // Deletes the space's right-hand side, leaving "Giulia" up to and including the space.
  rows.push_back({"AScreenReaderDeletes", giulia, 12, 12,
       {Access([](auto*, QAccessibleEditableTextInterface* e, auto*) { e->deleteText(6, 12); })}, {.differs = kScreenReaderEdits, .want = ScreenReaderEdit}});
  rows.push_back({"AScreenReaderInserts", giulia, 12, 12,
       {Access([](auto*, QAccessibleEditableTextInterface* e, auto*) { e->insertText(0, "La "); })}, {.differs = kScreenReaderEdits, .want = ScreenReaderEdit}});
  rows.push_back({"AMebibyteIsDrawnFromASlice", Digits(1 << 20), 0, 0,
                  {Key(QKS::MoveToEndOfLine), Type(u"12"), Key(Qt::Key_Backspace)},
                  {.differs = "the line edit lays out the whole mebibyte at every key (a third of "
                             "a second a key); the box a slice, which the same state shows",
                  .want = [](const Outcome& box, const Outcome* line) {
                    // Apart from the work, the row demands full equality; the long text is
                    // compared by its length, ends and hash.
                    EXPECT_EQ(Describe(box), Describe(*line));
                    // The work is counted per step, not per key: `Type(u"12")` is one step of two
                    // keys, and both together must stay under the bound. The text has 1048576
                    // characters, so a single layout of all of it would break the bound many times
                    // over.
                    EXPECT_LT(box.mostWork, 20000) << "a key laid out more than a slice";
                  }}});
  rows.push_back({"ALongGraphemeIsLaidOutInPieces", "a" + QString(16384, QChar(0x301)), 0, 0,
                  {Key(QKS::MoveToEndOfLine), Type(u"x"), Key(QKS::MoveToPreviousChar)},
                  {.differs = "the line edit lays out the whole text at every key; the box's "
                             "work per key is bounded whatever the text",
                  .want = [](const Outcome& box, const Outcome* line) {
                    // (A word reading cuts the over-long grapheme, as the
                    // caret does.)
                    EXPECT_EQ(box.text, line->text);
                    // Text, caret and undo are compared one by one because the readings in `heard`
                    // may differ here, which a comparison of the whole description would report.
                    EXPECT_EQ(std::pair(box.cursor, box.anchor), std::pair(line->cursor, line->anchor));
                    EXPECT_EQ(std::pair(box.undo, box.redo), std::pair(line->undo, line->redo));
                    EXPECT_LT(box.mostWork, 20000) << "a key laid out the whole grapheme";
                  }}});
  rows.push_back({"TheLimitNeverLeavesHalfAnEmoji", "ab", 2, 2,
                  {Key(QKS::Paste), Type(FACE), Key(QKS::MoveToStartOfLine), Type(FACE)},
                  {.differs = "at the length limit the line edit keeps the first half of a pair "
                             "of surrogates, which is no character; the box leaves it out whole",
                  .want = [](const Outcome& box, const Outcome* line) {
                    // The limit of 3 leaves room for one unit after "ab", and the emoji needs two.
                    // It has to be left out both when pasted and when typed, at the end and at the
                    // start.
                    EXPECT_EQ(box.text, "ab");
                    EXPECT_NE(line->text, "ab");
                  },
                  .maxLength = 3, .clipboard = u"\U0001F600"}});
  rows.push_back({"TheLimitHoldsOnRedo", "", 0, 0,
                  {Type(u"abcdef"), Key(QKS::Undo), SetMaxLength(3), Key(QKS::Redo)},
                  {.differs = "a lowered limit clears the line edit's undo and redo; the box keeps "
                              "them, and what it redoes stays within the limit",
                   .want = [](const Outcome& box, const Outcome* line) {
                     // Checked first, because a redo that restored the caret of the longer text
                     // would leave it at 6 in a text of 3.
                     InsideTheText(box);
                     EXPECT_EQ(box.text, "abc");
                     // Typing was undone before the limit changed, so with its redo gone the line
                     // edit stays empty.
                     EXPECT_EQ(line->text, "");
                     EXPECT_FALSE(line->redo);
                   }}});
  rows.push_back({"ADoubleClickThenADragGoesByWords", "one two three four", 0, 0, {Clicks(5, 2, 12)},
                  {.differs = "after a double click the line edit extends the selection to the "
                              "point; the box, word by word, to the end of the word there",
                   .want = [](const Outcome& box, const Outcome* line) {
                     // "two" is [4, 7) and "three" is [8, 13). The double click at 5 selects
                     // "two", and moving to 12, inside "three", takes the box to 13 and the line
                     // edit to 12.
                     EXPECT_EQ(std::pair(box.anchor, box.cursor), std::pair(4, 13));
                     EXPECT_EQ(std::pair(line->anchor, line->cursor), std::pair(4, 12));
                   }}});
  rows.push_back({"RightOverARightToLeftSelection", Units(HEBREW), 1, 3, {Key(QKS::MoveToNextChar)},
                  {.differs = "under the X11 scheme Right over a selection goes to its right "
                              "edge in the box, which in a text from right to left is its start; "
                              "the line edit's goes to its end, on the left",
                   .want = [](const Outcome& box, const Outcome* line) {
                     // Under the Windows scheme an arrow steps from the caret in both widgets, so
                     // the full comparison holds there and the expected difference does not.
                     if (WindowsScheme()) {
                       EXPECT_EQ(Describe(box), Describe(*line));
                       return;
                     }
                     // In this text the lower position is the one further right, so of the
                     // selection [1, 3) the right edge is 1.
                     EXPECT_EQ(std::pair(box.anchor, box.cursor), std::pair(1, 1));
                     EXPECT_EQ(std::pair(line->anchor, line->cursor), std::pair(3, 3));
                   }}});
  rows.push_back({"TheMenusLetters", giulia, 0, 3, {Menu(true)},
                  {.differs = "every item of the box's menu has its letter; the line edit's "
                              "Delete and Select All have none",
                   .want = [](const Outcome& box, const Outcome* line) {
                     // Has to be an ASSERT: the loop reads both lists by the same index.
                     ASSERT_EQ(box.heard.size(), line->heard.size());
                     for (qsizetype i = 0; i < box.heard.size(); ++i) {
                       QString lines = line->heard[i];
                       // Builds the expected lines from the line edit's own, adding just the two
                       // missing letters, so the other captions and the states must match as they
                       // are. The second pattern has no closing quote because the caption may go
                       // on with its keys.
                       lines.replace(QLatin1String("\"Delete\""), QLatin1String("\"&Delete\""))
                           .replace(QLatin1String("\"Select All"), QLatin1String("\"Select &All"));
                       EXPECT_EQ(box.heard[i], lines);
                     }
                     // Makes sure the menu did list a Delete item; otherwise the loop could pass
                     // without having tested its letter.
                     EXPECT_TRUE(box.heard.join(u'\n').contains(QLatin1String("\"&Delete\"")));
                   }}});
  rows.push_back({"TheMenuSpeaksTheDisplayLanguage", giulia, 0, 3, {ItalianMenu(), Menu(false)},
                  {.differs = "the box's menu is in the program's display language (here "
                             "Italian), the line edit's in the toolkit's",
                  .want = [](const Outcome& box, const Outcome* line) {
                    ASSERT_EQ(box.heard.size(), line->heard.size());
                    for (qsizetype i = 0; i < box.heard.size(); ++i)
                      EXPECT_EQ(box.heard[i].section(u'\t', 1), line->heard[i].section(u'\t', 1))
                          << "the same keys and states: " << box.heard[i].toStdString();
                    // The first command in the menu is Undo, so its caption must be the Italian
                    // one. `value` gives an empty string where there is no such line, so the check
                    // fails without reading past the end.
                    EXPECT_TRUE(box.heard.value(0).contains(QLatin1String("Annulla")));
                  }}});
  rows.push_back({"TheWordAtTheEnd", giulia, 0, 0, {Reads({12, -1}, {kWord}, {Read::At})},
                  {.differs = "the line edit never returns from the word at the end",
                  .want = [](const Outcome& box, const Outcome*) {
                    // The two lines are for offset 12 and for -1, both meaning the end. The
                    // position after the last letter still belongs to "Rossi".
                    for (const QString& h : box.heard.mid(0, 2))
                      EXPECT_TRUE(h.contains(QLatin1String("\"Rossi\" [7, 12)"))) << h.toStdString();
                  },
                  .lineEditHangs = true}});
  rows.push_back({"TheWordAtAStartOfSpaces", " Giulia", 0, 0, {Reads({0}, {kWord}, {Read::At})},
                  {.differs = "the line edit never returns from a word reading that reaches "
                              "back to a text's start of spaces or punctuation",
                   .want = [](const Outcome& box, const Outcome*) {
                     // The space before the first word is a reading of its own, from 0 to 1.
                     EXPECT_TRUE(box.heard.value(0).contains(QLatin1String("\" \" [0, 1)")))
                         << box.heard.value(0).toStdString();
                   },
                   .lineEditHangs = true}});
  // Both characters are invisible and one unit long, and neither belongs to a word, so the reading
  // at 0 must cover just that unit. The name is chosen by the character because each row needs one
  // of its own.
  for (const char16_t* first : {u"\u200B", u"\u00AD"})
    rows.push_back({first[0] == u'\u200B' ? "TheWordOfAZeroWidthSpaceFirst" : "TheWordOfASoftHyphenFirst",
                    Units(first) + "Giulia", 0, 0, {Reads({0}, {kWord}, {Read::At})},
                    {.differs = "the line edit never returns from a word reading that reaches "
                                "back to a text's start that is no word's",
                     .want = [](const Outcome& box, const Outcome*) {
                       EXPECT_TRUE(box.heard.value(0).endsWith(QLatin1String(" [0, 1)")))
                           << box.heard.value(0).toStdString();
                     },
                     .lineEditHangs = true}});
  // The point of this row is that the readings return at all; the text is checked so that the row
  // has something to state.
  rows.push_back({"TheSentenceAtTheEnd", "Giulia", 0, 0,
                  {Reads({6, -1}, {kSentence, kWord}, {Read::At})},
                  {.differs = "the line edit never returns from the sentence or word at the end",
                  .want = [](const Outcome& box, const Outcome*) { EXPECT_EQ(box.text, "Giulia"); }, .lineEditHangs = true}});
  // Qt's own arithmetic overflows on these in the line edit (Qt is built
  // without the sanitizers), which then refuses or misplaces the call; the
  // box clamps whatever comes from outside.
  const char* overflow = "the line edit's own arithmetic overflows on extreme offsets";
  // The line edit's outcome is left unused, since its result on such values is no measure. The box
  // must return from each call and keep its caret and anchor inside the text.
  auto consistent = [](const Outcome& box, const Outcome*) { InsideTheText(box); };
  rows.push_back({"ExtremeSelectionsFromAScreenReader", giulia, 0, 0,
                  {Access([](QAccessibleTextInterface* r, auto*, auto*) {
                     // Covers both orders of the extremes, and a selection added from the smallest
                     // offset while another is there.
                     r->setSelection(0, std::numeric_limits<int>::min(), kNoLimit);
                     r->addSelection(std::numeric_limits<int>::min(), 1);
                     r->setSelection(0, kNoLimit, std::numeric_limits<int>::min());
                   }),
                   Reads({std::numeric_limits<int>::min(), kNoLimit}, {kChar, kWord})},
                  {.differs = overflow, .want = consistent}});
  rows.push_back({"ExtremePointsFromAScreenReader", giulia, 0, 0,
                  {Access([](QAccessibleTextInterface* r, auto*, auto*) {
                     // The results are dropped: what counts is that the calls return and leave the
                     // state whole.
                     r->offsetAtPoint({std::numeric_limits<int>::min(), 0});
                     r->offsetAtPoint({kNoLimit, kNoLimit});
                     r->characterRect(std::numeric_limits<int>::min());
                   })},
                  {.differs = overflow, .want = consistent}});
  // The ranges count from the caret, so with it at 3 a length of 2147483647 gives an end that no
  // int can hold.
  rows.push_back({"ExtremeInputMethodRanges", giulia, 3, 3,
                  {Im(u"", u"x", 0, kNoLimit), Im(u"", u"y", kNoLimit, 1),
                   Im(u"", u"z", std::numeric_limits<int>::min(), kNoLimit),
                   Im(u"p", u"", 0, 0, {{QInputMethodEvent::Cursor, kNoLimit, 1},
                                        {QInputMethodEvent::Selection, std::numeric_limits<int>::min(), -1}})},
                  {.differs = overflow, .want = consistent}});
  rows.push_back({"ASurroundingTextIsAWindow", Digits(100000), 50000, 50000, {ImRead()},
                  {.differs = "an input method is shown a window of text around the caret, not "
                             "the whole text the line edit hands it at every key",
                  .want = [](const Outcome& box, const Outcome*) {
                    // The first line is the input method's reading. " units: " appears for texts
                    // over 80 units, so the box must hand over more than a few characters, while
                    // no text it gives may have the full 100000.
                    ASSERT_FALSE(box.heard.isEmpty());
                    EXPECT_TRUE(box.heard[0].contains(QLatin1String(" units: ")));
                    EXPECT_FALSE(box.heard[0].contains(QLatin1String("100000 units")));
                  }}});
  return rows;
}
// clang-format on

const std::vector<Row>& AllRows() {
  // Built at the first call and kept, so the parameter range, the test names and the tests all
  // index the same table. Steps and rows must therefore stay unchanged while they are played.
  static const std::vector<Row> rows = Rows();
  return rows;
}

// The parameter is an index into `AllRows()`. GoogleTest makes a new fixture for each test, so
// each row gets a window of its own.
class TextBoxOracle : public ::testing::TestWithParam<std::size_t> {
 protected:
  void SetUp() override {
    // Runs before every row, so it has to bear being called repeatedly in one process.
    textbox::InstallAccessibleTextBox();
    window.resize(420, 60);
    window.show();
    // An X server without a window manager activates a window only when
    // asked.
    window.activateWindow();
    // Keys sent to the window reach the focused widget only while the window is active. Failing
    // here skips the row, which would otherwise fail in ways that say nothing about the box.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  // Runs one row on one widget, from a known start to its outcome. Line edit and box go through
  // the very same code, so a difference in the result comes from the widgets and not from how they
  // were set up.
  Outcome Play(Subject& s, const Row& row) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Both clipboards outlive the widget, so what the previous run or row left there must go
    // first.
    clipboard->clear();
    if (clipboard->supportsSelection()) clipboard->clear(QClipboard::Selection);
    if (*row.extra.clipboard) clipboard->setText(Units(row.extra.clipboard));
    QWidget* w = s.Widget();
    // The size and place are the same for both, which is what lets the points recorded on the line
    // edit be used on the box.
    w->setGeometry(10, 10, 300, 34);
    w->show();
    // The reason matters: a line edit selects its whole text when the focus comes by Tab or a
    // shortcut, but not when it comes by the mouse.
    w->setFocus(Qt::MouseFocusReason);
    s.On([&](auto* edit) {
      // The limit comes before the text, since a text set first would be cut at the default limit.
      edit->setMaxLength(row.extra.maxLength);
      edit->setReadOnly(row.extra.readOnly);
      edit->setText(row.text);
      // The selection comes last, as setting the text moves the caret. The length is signed:
      // anchor 4 and caret 7 give length 3, equal values give 0 and just place the caret, and a
      // caret before the anchor would give a negative one.
      edit->setSelection(row.anchor, row.cursor - row.anchor);
    });
    for (const Step& step : row.steps) {
      // The box keeps a running count, so the work of a step is the difference across it. What
      // setting up the text cost is not included.
      const qint64 before = s.box ? s.box->laidOutCharacters() : 0;
      step.run(s);
      if (s.box) s.mostWork = std::max(s.mostWork, s.box->laidOutCharacters() - before);
    }
    Outcome o;
    o.text = s.Text();
    o.cursor = s.On([](auto* e) { return e->cursorPosition(); });
    const int start = s.On([](auto* e) { return e->selectionStart(); });
    const int end = s.On([](auto* e) { return e->selectionEnd(); });
    // The anchor is worked out from the selection: it is the end where the caret is not. With [2,
    // 7) selected and the caret at 2, the anchor is 7. Without a selection the start and end are
    // no positions, so the caret is taken.
    o.anchor = !s.On([](auto* e) { return e->hasSelectedText(); }) ? o.cursor
               : o.cursor == start                                 ? end
                                                                   : start;
    o.undo = s.On([](auto* e) { return e->isUndoAvailable(); });
    o.redo = s.On([](auto* e) { return e->isRedoAvailable(); });
    o.clipboard = clipboard->text();
    if (clipboard->supportsSelection()) o.selection = clipboard->text(QClipboard::Selection);
    // What a screen reader reads of the box after every scenario.
    QAccessibleInterface* a = s.Accessible();
    QAccessibleTextInterface* r = s.Reader();
    // Both stay at -1 when the reader reports no selection.
    int from = -1, to = -1;
    if (r->selectionCount() > 0) r->selection(0, &from, &to);
    // Added after the lines of the steps, so the indexes that rows use into `heard` hold.
    s.heard << QStringLiteral("reader: value %1, %2 characters, caret %3, %4 selections, [%5, %6)")
                   .arg(Shown(a->text(QAccessible::Value)))
                   .arg(r->characterCount())
                   .arg(r->cursorPosition())
                   .arg(r->selectionCount())
                   .arg(from)
                   .arg(to);
    // An offset of -2 asks about the caret, so these three show what stands at it, before it and
    // after it once the scenario is over.
    s.heard << Reading(r, Read::At, -2, kChar) << Reading(r, Read::Before, -2, kChar)
            << Reading(r, Read::After, -2, kChar);
    // The line edit never answers the word at the end, nor one that reaches
    // back to a start that is no word's.
    if (o.cursor < o.text.size() && o.text[0].isLetterOrNumber())
      s.heard << Reading(r, Read::At, -2, kWord);
    o.heard = s.heard;
    o.mostWork = s.mostWork;
    return o;
  }

  // Parent of both widgets. A widget still there when the fixture goes, after a failed assertion
  // for instance, is deleted with it.
  QWidget window;
};

TEST_P(TextBoxOracle, LeavesWhatALineEditLeaves) {
  const Row& row = AllRows()[GetParam()];
  // Checked before anything is played: without that clipboard both widgets would do nothing, and
  // the row would pass without testing it.
  if (row.extra.x11Selection && !QGuiApplication::clipboard()->supportsSelection())
    GTEST_SKIP() << "no X11 selection on this platform";
  // Filled by the line edit's run and replayed by the box's, which is why the line edit has to be
  // played first.
  std::vector<QPoint> points;
  std::optional<Outcome> line;
  if (!row.extra.lineEditHangs) {
    auto* edit = new QLineEdit(&window);
    Subject s;
    s.edit = edit;
    s.points = &points;
    line = Play(s, row);
    // Deleted before the box is made, so there is no second widget in the window that could hold
    // the focus or take the keys.
    delete edit;
  }
  auto* box = new TextBox(&window);
  Subject s;
  s.box = box;
  s.points = &points;
  const Outcome mine = Play(s, row);
  // Can go before the checks, because the outcome holds copies.
  delete box;
  if (row.extra.differs) {
    // Calling an empty std::function would throw; this turns a forgotten `want` into a clear
    // failure.
    ASSERT_TRUE(row.extra.want) << "a row that differs says what the box must do";
    row.extra.want(mine, line ? &*line : nullptr);
  } else {
    // `line` has a value here, since each row that sets `lineEditHangs` also sets `differs` and so
    // takes the other branch.
    EXPECT_EQ(Describe(mine), Describe(*line));
  }
}

// The row's name becomes part of the test's name, where GoogleTest allows letters, digits and
// underscores and wants each to be unique. It can also be used to run one row by itself.
std::string RowName(const ::testing::TestParamInfo<std::size_t>& info) {
  return AllRows()[info.param].name;
}

// The end of the range is exclusive, so the last index is the size minus one, and a row added to
// the table becomes a test without further work.
INSTANTIATE_TEST_SUITE_P(Rows, TextBoxOracle, ::testing::Range<std::size_t>(0, AllRows().size()),
                         RowName);

}  // namespace
}  // namespace contabrio::testing
