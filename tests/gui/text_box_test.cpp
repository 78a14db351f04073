// SPDX-License-Identifier: GPL-3.0-or-later
// The one-line text box as the player uses it: the keys of every platform's
// bindings, graphemes, undo, the length limit, the clipboard, the mouse, the
// context menu in the display language, what a screen reader reads and
// edits, and how little it lays out with a mebibyte in it.

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTest>
#include <QTextCharFormat>
#include <limits>
#include <vector>

#include "gui_fixture.h"
#include "windows/qt/accessibility.h"
#include "windows/qt/look.h"

namespace contabrio::testing {
namespace {

using view::TextBox;

// A key as the platform binds it (looked up when pressed: the bindings are
// the running platform's), a key with modifiers, or typed text.
struct Key {
  Key(QKeySequence::StandardKey key) : standard(key) {}               // NOLINT: tables read better
  Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)  // NOLINT
      : combination(modifiers | key) {}
  // The string is read up to its terminating NUL, so a Key cannot carry a NUL character. An empty
  // literal leaves `text` empty, and Send then takes the Key for a key combination.
  Key(const char16_t* typed) : text(QString::fromUtf16(typed)) {}  // NOLINT
  QKeySequence::StandardKey standard = QKeySequence::UnknownKey;
  // A Key made from a standard key leaves this at its default; Send fills in the real combination
  // from the bindings when the key is pressed.
  QKeyCombination combination{};
  QString text;
};

// Sends one Key as a press and a release to a window, which passes it on to the widget with the
// focus. Typed text comes first, then a standard key, then a plain combination, so a Key that
// holds text is not looked up in the bindings.
void Send(QWindow* window, const Key& key) {
  if (!key.text.isEmpty()) {
    // The text goes in one event however long it is, so "abcdef" arrives as a single press of six
    // characters. Qt::Key_unknown keeps the event from matching a key binding, so that the text
    // alone decides what the box does.
    QTest::sendKeyEvent(QTest::Press, window, Qt::Key_unknown, key.text, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, window, Qt::Key_unknown, key.text, Qt::NoModifier);
    return;
  }
  QKeyCombination combination = key.combination;
  if (key.standard != QKeySequence::UnknownKey) {
    const QList<QKeySequence> bindings = QKeySequence::keyBindings(key.standard);
    // A fatal assertion in a helper leaves the helper and not the test: the failure is recorded,
    // the key is not sent, and the test goes on to its checks.
    ASSERT_FALSE(bindings.isEmpty()) << "no binding for standard key " << key.standard;
    // Of several bindings for one action the first stands for them, and of a binding made of
    // several strokes the first stroke is pressed.
    combination = bindings.front()[0];
  }
  QTest::keyClick(window, combination.key(), combination.keyboardModifiers());
}

// One row of the key table: a starting text and selection, the keys, and the state they must
// leave. Positions are UTF-16 units, so an emoji counts as 2. Anchor and cursor are kept apart
// because a selection has a direction: Shift+Home on 4 to 7 of "abc def" keeps the anchor at 4 and
// takes the caret to 0.
struct KeyCase {
  const char* name;
  ControlId box;
  const char16_t* before;
  int anchor, cursor;  // the selection, from the anchor to the caret
  std::vector<Key> keys;
  const char16_t* after;
  int anchorAfter, cursorAfter;
  const char16_t* clipboard = u"";  // on the clipboard before the keys
  const char16_t* model = nullptr;  // what the model holds, when not `after`
};

// Joins the program fixture, which gives the box and the model behind it, with one KeyCase for
// each run of the test.
class TextBoxKeys : public GuiProgram, public ::testing::WithParamInterface<KeyCase> {};

using F_Principale::T_Difficolta;
using F_Principale::T_Nome;

// é as e and a combining accent, and an emoji as a pair of surrogates.
#define E_ACUTE u"e\u0301"
// Macros, since the compiler joins neighbouring literals but not named constants. Both are two
// units long, so E_ACUTE FACE u"z" has 5 units and a caret may stand at 0, 2, 4 or 5; the rows
// that step over graphemes count on these numbers.
#define FACE u"\U0001F600"

// The names become test names, so a new row needs a unique one made of letters and digits.
// Backspace and Delete differ on purpose: after "a", "e" and an accent, Backspace removes the
// accent and leaves "ae", while Delete before the "e" removes both units. The T_Difficolta rows
// work with a limit of 5: with 2 of "12345" selected there is room for 2 units, so pasting "abc"
// gives "1ab45" with the caret at 3, and an emoji of 2 units does not go in where 1 is left.
const KeyCase kKeyCases[] = {
    {"TypingReplacesTheSelection", T_Nome, u"Giulia", 0, 6, {u"M", u"a"}, u"Ma", 2, 2},
    {"TypingInTheMiddle", T_Nome, u"Gia", 2, 2, {u"u", u"l", u"i"}, u"Giulia", 5, 5},
    {"TypedAccentsAndEmoji", T_Nome, u"", 0, 0, {u"\u00E8", FACE}, u"\u00E8" FACE, 3, 3},
    {"BackspaceTakesAnAccentTypedApart",
     T_Nome,
     u"a" E_ACUTE,
     3,
     3,
     {Qt::Key_Backspace},
     u"ae",
     2,
     2},
    {"BackspaceTakesAWholeSurrogatePair", T_Nome, u"a" FACE, 3, 3, {Qt::Key_Backspace}, u"a", 1, 1},
    {"BackspaceTakesTheSelection", T_Nome, u"Giulia", 1, 4, {Qt::Key_Backspace}, u"Gia", 1, 1},
    {"DeleteTakesAWholeGrapheme",
     T_Nome,
     u"a" E_ACUTE u"z",
     1,
     1,
     {QKeySequence::Delete},
     u"az",
     1,
     1},
    {"DeleteTakesAWholeSurrogatePair", T_Nome, FACE u"z", 0, 0, {QKeySequence::Delete}, u"z", 0, 0},
    {"RightStepsOverGraphemes",
     T_Nome,
     E_ACUTE FACE u"z",
     0,
     0,
     {QKeySequence::MoveToNextChar, QKeySequence::MoveToNextChar},
     E_ACUTE FACE u"z",
     4,
     4},
    {"LeftStepsOverGraphemes",
     T_Nome,
     E_ACUTE FACE u"z",
     5,
     5,
     {QKeySequence::MoveToPreviousChar, QKeySequence::MoveToPreviousChar},
     E_ACUTE FACE u"z",
     2,
     2},
    // Offscreen the keys follow Windows' scheme on any system: an arrow steps
    // from the caret, leaving the selection. The X11 scheme's, to the
    // selection's edge, are held to a line edit's on an X server
    // (`textbox/tests/text_box_oracle_test.cpp`, `textbox.oracle_on_x11`).
    {"RightLeavesTheSelectionFromTheCaret",
     T_Nome,
     u"hello world",
     2,
     7,
     {QKeySequence::MoveToNextChar},
     u"hello world",
     8,
     8},
    {"LeftLeavesTheSelectionFromTheCaret",
     T_Nome,
     u"hello world",
     2,
     7,
     {QKeySequence::MoveToPreviousChar},
     u"hello world",
     6,
     6},
    // In a paragraph from right to left the arrows and word keys go the way
    // they point: the next character is on the left.
    {"RightInHebrewGoesTowardsTheStart",
     T_Nome,
     u"\u05E9\u05DC\u05D5\u05DD",
     4,
     4,
     {QKeySequence::MoveToNextChar},
     u"\u05E9\u05DC\u05D5\u05DD",
     3,
     3},
    {"ShiftLeftAtTheEndOfArabicSelectsNothing",
     T_Nome,
     u"\u0645\u0631\u062D\u0628\u0627",
     5,
     5,
     {QKeySequence::SelectPreviousChar},
     u"\u0645\u0631\u062D\u0628\u0627",
     5,
     5},
    {"ShiftRightAtTheEndOfArabicSelectsTheLastLetter",
     T_Nome,
     u"\u0645\u0631\u062D\u0628\u0627",
     5,
     5,
     {QKeySequence::SelectNextChar},
     u"\u0645\u0631\u062D\u0628\u0627",
     5,
     4},
    {"CtrlRightInHebrewGoesAWordTowardsTheStart",
     T_Nome,
     u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD",
     9,
     9,
     {QKeySequence::MoveToNextWord},
     u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD",
     5,
     5},
    {"MixedTextFollowsItsFirstLetter",
     T_Nome,
     u"\u05D3\u05E0\u05D9 12 abc",
     0,
     0,
     {QKeySequence::MoveToPreviousChar},
     u"\u05D3\u05E0\u05D9 12 abc",
     1,
     1},
    {"ShiftLeftSelectsAGrapheme",
     T_Nome,
     u"a" FACE,
     3,
     3,
     {QKeySequence::SelectPreviousChar},
     u"a" FACE,
     3,
     1},
    {"HomeAndEnd", T_Nome, u"Giulia", 3, 3, {QKeySequence::MoveToStartOfLine}, u"Giulia", 0, 0},
    {"EndAfterHome",
     T_Nome,
     u"Giulia",
     3,
     3,
     {QKeySequence::MoveToStartOfLine, QKeySequence::MoveToEndOfLine},
     u"Giulia",
     6,
     6},
    {"ShiftHomeKeepsTheOtherEndOfTheSelection",
     T_Nome,
     u"abc def",
     4,
     7,
     {QKeySequence::SelectStartOfLine},
     u"abc def",
     4,
     0},
    {"ShiftEndSelectsToTheEnd",
     T_Nome,
     u"Giulia",
     2,
     2,
     {QKeySequence::SelectEndOfLine},
     u"Giulia",
     2,
     6},
    {"WordsForward",
     T_Nome,
     u"hello world foo",
     0,
     0,
     {QKeySequence::MoveToNextWord, QKeySequence::MoveToNextWord},
     u"hello world foo",
     12,
     12},
    {"WordsBack",
     T_Nome,
     u"hello world foo",
     15,
     15,
     {QKeySequence::MoveToPreviousWord, QKeySequence::MoveToPreviousWord},
     u"hello world foo",
     6,
     6},
    {"WordsStopAtPunctuation",
     T_Nome,
     u"3+4=7",
     0,
     0,
     {QKeySequence::MoveToNextWord, QKeySequence::MoveToNextWord},
     u"3+4=7",
     2,
     2},
    {"SelectWordBack",
     T_Nome,
     u"hello world",
     11,
     11,
     {QKeySequence::SelectPreviousWord},
     u"hello world",
     11,
     6},
    {"DeleteStartOfWord",
     T_Nome,
     u"hello world",
     8,
     8,
     {QKeySequence::DeleteStartOfWord},
     u"hello rld",
     6,
     6},
    {"DeleteEndOfWord",
     T_Nome,
     u"hello rld",
     2,
     2,
     {QKeySequence::DeleteEndOfWord},
     u"herld",
     2,
     2},
    {"SelectAllThenType", T_Nome, u"Giulia", 2, 2, {QKeySequence::SelectAll, u"x"}, u"x", 1, 1},
    {"UndoTakesBackTheTypingAtOnce",
     T_Nome,
     u"",
     0,
     0,
     {u"a", u"b", u"c", QKeySequence::Undo},
     u"",
     0,
     0},
    {"RedoTypesItAgain",
     T_Nome,
     u"",
     0,
     0,
     {u"a", u"b", QKeySequence::Undo, QKeySequence::Redo},
     u"ab",
     2,
     2},
    {"UndoTakesBackspacesApartFromTyping",
     T_Nome,
     u"abc",
     3,
     3,
     {u"x", u"y", Qt::Key_Backspace, Qt::Key_Backspace, QKeySequence::Undo},
     u"abcxy",
     5,
     5},
    {"UndoTwiceGoesBackToTheStart",
     T_Nome,
     u"abc",
     3,
     3,
     {u"x", u"y", Qt::Key_Backspace, QKeySequence::Undo, QKeySequence::Undo},
     u"abc",
     3,
     3},
    {"UndoAfterACaretMoveIsASeparateStep",
     T_Nome,
     u"",
     0,
     0,
     {u"a", u"b", QKeySequence::MoveToStartOfLine, u"c", QKeySequence::Undo},
     u"ab",
     0,
     0},
    {"UndoRestoresTheSelection",
     T_Nome,
     u"Giulia",
     0,
     3,
     {u"M", QKeySequence::Undo},
     u"Giulia",
     0,
     3},
    {"RedoWithNothingUndoneDoesNothing", T_Nome, u"ab", 2, 2, {QKeySequence::Redo}, u"ab", 2, 2},
    {"CutAndPasteAtTheEnd",
     T_Nome,
     u"Giulia",
     0,
     3,
     {QKeySequence::Cut, QKeySequence::MoveToEndOfLine, QKeySequence::Paste},
     u"liaGiu",
     6,
     6},
    {"PasteOverTheSelection", T_Nome, u"ab", 0, 1, {QKeySequence::Paste}, u"xyb", 2, 2, u"xy"},
    {"PasteKeepsLineBreaksAsTheyAre",
     T_Nome,
     u"",
     0,
     0,
     {QKeySequence::Paste},
     u"3\n4\r\n5",
     6,
     6,
     u"3\n4\r\n5"},
    {"UndoOfAPaste",
     T_Nome,
     u"ab",
     2,
     2,
     {QKeySequence::Paste, QKeySequence::Undo},
     u"ab",
     2,
     2,
     u"xyz"},
    {"PastingNothingOverNoSelectionChangesNothing",
     T_Nome,
     u"ab",
     1,
     1,
     {QKeySequence::Paste, QKeySequence::Undo},
     u"ab",
     1,
     1},
    {"TheLimitStopsTyping", T_Difficolta, u"1234", 4, 4, {u"5", u"6"}, u"12345", 5, 5},
    {"TheLimitCutsAPaste",
     T_Difficolta,
     u"12",
     2,
     2,
     {QKeySequence::Paste},
     u"12345",
     5,
     5,
     u"3456789"},
    {"TheLimitCountsTheSelectionAsRoom",
     T_Difficolta,
     u"12345",
     1,
     3,
     {QKeySequence::Paste},
     u"1ab45",
     3,
     3,
     u"abc"},
    {"TheLimitNeverLeavesHalfAnEmoji",
     T_Difficolta,
     u"1234",
     4,
     4,
     {QKeySequence::Paste},
     u"1234",
     4,
     4,
     FACE},
    {"UpAndDownDoNothing", T_Nome, u"ab", 1, 1, {Qt::Key_Up, Qt::Key_Down}, u"ab", 1, 1},
    {"TabIsNoText", T_Nome, u"ab", 2, 2, {u"\t"}, u"ab", 2, 2},
};

// Runs one row through the real path: the text is put in through the model, the keys go to the
// focused window, and then the box and the model are both checked, so an edit that changes the box
// without reaching the model fails too.
TEST_P(TextBoxKeys, GiveTheTextCaretAndSelectionAndTheModelFollows) {
  const KeyCase& c = GetParam();
  TextBox* box = Box(c.box);
  ASSERT_NE(box, nullptr);
  // The starting text must leave no undo step behind: the row that pastes nothing and then undoes
  // expects "ab" to stay.
  model.PlayerType(c.box, view::ToStdString(QString::fromUtf16(c.before)));
  ASSERT_EQ(box->text(), QString::fromUtf16(c.before));
  FocusOn(c.box);
  // The second argument is a signed length counted from the anchor, and the caret ends at the far
  // end. Equal positions give a length of 0, which is a plain caret. It comes after FocusOn so
  // that taking the focus cannot alter the selection the row asks for.
  box->setSelection(c.anchor, c.cursor - c.anchor);
  // Set for rows without a clipboard text as well, since the clipboard outlives a test and would
  // otherwise still hold what an earlier Cut left there.
  QGuiApplication::clipboard()->setText(QString::fromUtf16(c.clipboard));
  for (const Key& key : c.keys) Send(QGuiApplication::focusWindow(), key);

  EXPECT_EQ(box->text(), QString::fromUtf16(c.after));
  EXPECT_EQ(box->cursorPosition(), c.cursorAfter);
  // The box gives the two ends in order, not which one is the anchor, so the anchor is the end
  // where the caret is not. For a selection from 4 back to 0, the start equals the caret at 0 and
  // the anchor is the end, 4. With nothing selected the rows expect the anchor at the caret, so
  // selectionStart() has to answer the caret's position then too.
  const int anchor =
      box->selectionStart() == box->cursorPosition() ? box->selectionEnd() : box->selectionStart();
  EXPECT_EQ(anchor, c.anchorAfter);
  EXPECT_EQ(model.Text(c.box), view::ToStdString(QString::fromUtf16(c.model ? c.model : c.after)));
  // Keys a box has no use for, such as Up and Down or a tab character, must not carry the focus to
  // another control.
  EXPECT_EQ(Focused(), box);
}

// Names the tests after their rows, so that a failure tells which row it was and a filter can pick
// one.
std::string CaseName(const ::testing::TestParamInfo<KeyCase>& key) { return key.param.name; }
INSTANTIATE_TEST_SUITE_P(Cases, TextBoxKeys, ::testing::ValuesIn(kKeyCases), CaseName);

// A box of its own in a window of its own, for what no design box has.
class LoneBox : public ::testing::Test {
 protected:
  // Builds a window with two boxes and gives the first the focus. A failed assertion in here keeps
  // the test's body from running.
  void SetUp() override {
    // Before any box is made: Qt keeps the first interface it gives a box.
    view::InstallAccessibleRoles();
    window.resize(400, 80);
    box = new TextBox(&window);
    // Both boxes are 300 by 30 pixels; tests that compare grabbed pictures of the two rely on the
    // sizes being equal.
    box->setGeometry(10, 10, 300, 30);
    other = new TextBox(&window);
    other->setGeometry(10, 45, 300, 30);
    // Lifts the length limit out of the way, since several tests put in 100,000 characters or
    // more. Tests about the limit set their own.
    for (TextBox* b : {box, other}) b->setMaxLength(std::numeric_limits<int>::max());
    window.show();
    // Widgets in a window that is not active do not have the keyboard focus, so the keys and the
    // caret's blinking would come to nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Focus given by Tab would select the whole text, so the tests start with the focus reason of
    // a click, which leaves the caret alone.
    box->setFocus(Qt::MouseFocusReason);
  }
  // The point in the middle of the left edge of a character.
  QPoint LeftOf(int position) {
    // The rectangle is empty for a character scrolled out of sight. The check is a non-fatal one
    // because a fatal assertion cannot stand in a function that returns a value.
    const QRect r = box->characterRect(position);
    EXPECT_FALSE(r.isEmpty()) << "character " << position << " is not shown";
    // One pixel inside the edge is still in the left half of the character, so in text from left
    // to right a click there puts the caret before it.
    return {r.left() + 1, r.center().y()};
  }

  // The boxes are children of this window and are destroyed with it. Each test gets a fixture of
  // its own, so nothing in a box carries over from one test to the next.
  QWidget window;
  TextBox* box = nullptr;
  TextBox* other = nullptr;
};

// Tries the editing keys on a read-only box and then the keys that remain useful there. The signal
// count at the end shows that no edit was reported either.
TEST_F(LoneBox, ReadOnlyMovesTheCaretAndCopiesButChangesNothing) {
  box->setText("Giulia");
  box->setReadOnly(true);
  int edits = 0;
  QObject::connect(box, &TextBox::textEdited, [&edits] { ++edits; });
  // Gives Paste something to insert; from an empty clipboard the text would stay the same even in
  // a box that could be edited.
  QGuiApplication::clipboard()->setText("x");
  // In the middle of the text both Backspace and Delete have a character to take. At an end one of
  // them would do nothing in an editable box as well and prove nothing.
  box->setCursorPosition(2);
  for (const Key& key : std::vector<Key>{u"a", Qt::Key_Backspace, QKeySequence::Delete,
                                         QKeySequence::Paste, QKeySequence::DeleteStartOfWord})
    Send(window.windowHandle(), key);
  EXPECT_EQ(box->text(), "Giulia");
  Send(window.windowHandle(), QKeySequence::MoveToNextChar);
  EXPECT_EQ(box->cursorPosition(), 3);
  Send(window.windowHandle(), QKeySequence::SelectAll);
  // Everything is selected here, so in an editable box this would empty the text.
  Send(window.windowHandle(), QKeySequence::Cut);
  EXPECT_EQ(box->text(), "Giulia");
  Send(window.windowHandle(), QKeySequence::Copy);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "Giulia");
  EXPECT_EQ(edits, 0);
  // With this query false Qt offers no input method for the box, which closes the other way for
  // text to come in.
  EXPECT_FALSE(box->inputMethodQuery(Qt::ImEnabled).toBool());
}

// Tells the two signals apart: textEdited is for what the player does, textChanged for a change
// from either side.
TEST_F(LoneBox, TheProgramsOwnTextIsNoEditAndLeavesNothingToUndo) {
  int edits = 0, changes = 0;
  QObject::connect(box, &TextBox::textEdited, [&edits] { ++edits; });
  QObject::connect(box, &TextBox::textChanged, [&changes] { ++changes; });
  Send(window.windowHandle(), u"a");
  box->setText("Giulia");
  EXPECT_EQ(box->cursorPosition(), 6);
  EXPECT_FALSE(box->isUndoAvailable());
  box->setText("Giulia");  // the same text: no change
  // One edit, the typed "a". The two changes are that "a" and the first setText; setting an equal
  // text adds none. The counts are taken before setMaxLength, which shortens the text below.
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(changes, 2);
  // Lowering the limit cuts the text that is already there at once, not at the next edit.
  box->setMaxLength(3);
  EXPECT_EQ(box->text(), "Giu");
}

// The length limit counts UTF-16 units; a character of two that would stand
// across it stays out whole, however the text comes in.
TEST_F(LoneBox, TheLengthLimitNeverCutsACharacterInTwo) {
  auto text = [](const char16_t* units) { return QString::fromUtf16(units); };
  box->setMaxLength(3);
  // Two letters and an emoji are 4 units. A cut at 3 would fall inside the emoji, so the whole of
  // it goes and the text ends at 2, below the limit.
  box->setText(text(u"ab" FACE));
  EXPECT_EQ(box->text(), "ab");
  box->setText("a");
  box->setFocus(Qt::MouseFocusReason);
  // After "a" there is room for 2 units of the 4 offered: the first emoji fits exactly and the
  // second is left out whole.
  box->insert(text(FACE FACE));
  EXPECT_EQ(box->text(), text(u"a" FACE));
  box->setMaxLength(8);
  box->setText(text(u"ab" FACE u"c"));
  // The same rule for a text already in the box: units 2 and 3 are the emoji, so a limit of 3
  // brings the text back to "ab".
  box->setMaxLength(3);
  EXPECT_EQ(box->text(), "ab");
  box->setMaxLength(2);
  // An emoji that ends exactly at the limit is kept, which shows that the cut does not go back
  // further than it must.
  box->setText(text(FACE u"z"));
  EXPECT_EQ(box->text(), text(FACE));
}

TEST_F(LoneBox, TabSelectsEverythingAndLeavingDeselects) {
  other->setText("Giulia");
  other->setCursorPosition(2);
  // The caret stands at 2 before, so the 6 expected below shows that Tab selects from the start to
  // the end and not around the caret.
  other->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(other->selectedText(), "Giulia");
  EXPECT_EQ(other->cursorPosition(), 6);
  // Moving the focus away drops the selection, so the two boxes do not both show one.
  box->setFocus(Qt::TabFocusReason);
  EXPECT_FALSE(other->hasSelectedText());
  other->setCursorPosition(2);
  // Focus from the mouse keeps the caret at 2, because a click goes on to place the caret itself.
  other->setFocus(Qt::MouseFocusReason);
  EXPECT_FALSE(other->hasSelectedText());
  EXPECT_EQ(other->cursorPosition(), 2);
}

TEST_F(LoneBox, AClickPlacesTheCaretADragSelectsADoubleClickTakesAWord) {
  box->setText("hello world");
  for (int position : {0, 3, 6, 10}) {
    QTest::mouseClick(box, Qt::LeftButton, {}, LeftOf(position));
    EXPECT_EQ(box->cursorPosition(), position);
    EXPECT_FALSE(box->hasSelectedText());
  }
  // A click with Shift extends from where the last plain click left the caret. That was 10, so
  // going back to 2 selects 2 to 10, "llo worl", with the caret at the near end.
  QTest::mouseClick(box, Qt::LeftButton, Qt::ShiftModifier, LeftOf(2));
  EXPECT_EQ(box->selectedText(), "llo worl");
  EXPECT_EQ(box->cursorPosition(), 2);

  QTest::mousePress(box, Qt::LeftButton, {}, LeftOf(1));
  QTest::mouseMove(box, LeftOf(4));
  // The second move carries the drag on from the same anchor: the selection runs from the press at
  // 1 to 8, not from the first move at 4.
  QTest::mouseMove(box, LeftOf(8));
  QTest::mouseRelease(box, Qt::LeftButton, {}, LeftOf(8));
  EXPECT_EQ(box->selectedText(), "ello wo");
  EXPECT_EQ(box->cursorPosition(), 8);

  QTest::mouseDClick(box, Qt::LeftButton, {}, LeftOf(8));
  EXPECT_EQ(box->selectedText(), "world");
  // This word is before the old selection and must replace it, not extend it.
  QTest::mouseDClick(box, Qt::LeftButton, {}, LeftOf(2));
  EXPECT_EQ(box->selectedText(), "hello");
}

// After one mouse move past the edge no more events come, so the scrolling has to be driven by the
// box itself while the button is held.
TEST_F(LoneBox, ADragHeldPastTheRightEdgeScrollsOnAndSelects) {
  QString digits;
  for (int i = 0; i < 300; ++i) digits += QChar(u'0' + i % 10);
  box->setText(digits);
  box->home(false);
  // The position four pixels inside the right edge stands for the last character in sight before
  // the drag. The check that it is below 100 makes sure the 300 digits do not all fit, since there
  // would be nothing to scroll then.
  const int lastShown = box->positionAt({box->width() - 4, box->height() / 2});
  ASSERT_LT(lastShown, 100);
  QTest::mousePress(box, Qt::LeftButton, {}, LeftOf(1));
  QTest::mouseMove(box, {box->width() + 30, box->height() / 2});
  QTest::qWait(400);
  QTest::mouseRelease(box, Qt::LeftButton, {}, {box->width() + 30, box->height() / 2});
  // The margin of 2 allows for a character half hidden at the edge, which a drag could reach
  // without scrolling.
  EXPECT_GT(box->cursorPosition(), lastShown + 2) << "the drag did not scroll";
  // The anchor stays at the character pressed, though it may have scrolled out of sight by now.
  EXPECT_EQ(box->selectionStart(), 1);
  // The caret is in sight where the drag left it.
  EXPECT_TRUE(box->rect().contains(box->cursorRect().center()));
}

// First the text an input method puts in, then what the box tells an input method about its
// surroundings.
TEST_F(LoneBox, InputMethodsCommitReplaceAndAreShownAWindowAroundTheCaret) {
  box->setText("ab");
  QInputMethodEvent compose(QStringLiteral("e"), {});
  QCoreApplication::sendEvent(box, &compose);
  EXPECT_EQ(box->text(), "ab") << "a preedit is not text yet";
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("\u00E8"));
  QCoreApplication::sendEvent(box, &commit);
  EXPECT_EQ(box->text(), "ab\u00E8");
  QInputMethodEvent replace;
  // The replaced range is counted from the caret: at 3 in a text of three letters, -2 and a length
  // of 1 mean position 1 to 2, the "b". "X" goes in its place and the caret ends after it, at 2.
  replace.setCommitString(QStringLiteral("X"), -2, 1);
  QCoreApplication::sendEvent(box, &replace);
  EXPECT_EQ(box->text(), "aX\u00E8");
  EXPECT_EQ(box->cursorPosition(), 2);

  QString digits(100000, QChar(u'7'));
  box->setText(digits);
  box->setCursorPosition(50000);
  // The surrounding text of a long text is a window of it, so that a query does not hand over
  // 100,000 characters. ImCursorPosition counts within that window, while ImAbsolutePosition
  // counts from the start of the text.
  const QString around = box->inputMethodQuery(Qt::ImSurroundingText).toString();
  const int at = box->inputMethodQuery(Qt::ImCursorPosition).toInt();
  EXPECT_LE(around.size(), 2000);
  EXPECT_GT(around.size(), 100);
  EXPECT_EQ(box->inputMethodQuery(Qt::ImAbsolutePosition).toInt(), 50000);
  // Strictly between the ends, so that the input method sees some text on both sides of the caret.
  EXPECT_GT(at, 0);
  EXPECT_LT(at, around.size());
  const QRect caret = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  EXPECT_TRUE(box->rect().intersects(caret));
}

TEST_F(LoneBox, WithAMebibyteTheEndShowsTheSameLastDigitsAsAShortText) {
  // Drawn from a slice, the end of a long text looks as the end of a short
  // one: the same pixels, not the text's start nor some other part of it.
  QFont font = box->font();
  font.setPixelSize(24);
  box->setFont(font);
  other->setFont(font);
  QString digits(1 << 20, QChar(u'0'));
  // The digits repeat 0 to 9, so a slice taken from a wrong offset shows as shifted digits. With
  // one repeated digit the pictures would agree by accident.
  for (qsizetype i = 0; i < digits.size(); ++i) digits[i] = QChar(char16_t(u'0' + i % 10));
  // Takes the focus off both boxes, since a caret drawn in one picture and not in the other would
  // make them differ.
  window.setFocus();
  box->setText(digits);
  box->end(false);
  // The last 50 digits are wider than the box at this font size, so the short text is scrolled to
  // its end too and both boxes are filled with the same digits.
  other->setText(digits.right(50));
  other->end(false);
  const QImage big = box->grab().toImage(), small = other->grab().toImage();
  EXPECT_TRUE(big == small) << "the end of the long text looks otherwise";
  box->home(false);
  other->home(false);
  // Guards the comparison above: were the box drawn blank, or the same wherever it is scrolled,
  // the pictures would be equal for the wrong reason.
  EXPECT_FALSE(box->grab().toImage() == big) << "the start looks as the end";
  other->setText(digits.left(50));
  other->home(false);
  EXPECT_TRUE(box->grab().toImage() == other->grab().toImage()) << "the start looks otherwise";
}

TEST_F(LoneBox, BlinkingRepaintsTheCaretAloneAndLaysNothingOut) {
  const int flash = QGuiApplication::styleHints()->cursorFlashTime();
  // The flash time is one full period of showing and hiding in milliseconds. Below 2 there is no
  // half period to wait for, and the caret stands still.
  if (flash < 2) GTEST_SKIP() << "the caret does not blink here";
  box->setText(QString(1 << 20, QChar(u'5')));
  // Lets the paint that setText asked for happen now, so that it is not counted as one of the
  // caret's.
  QCoreApplication::processEvents();
  // Notes the area of the box's paint events. It returns false so that they still reach the box;
  // otherwise the box would not be painted while it is watched.
  struct Paints : QObject {
    std::vector<QRect> rects;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) rects.push_back(static_cast<QPaintEvent*>(event)->rect());
      return false;
    }
  } paints;
  box->installEventFilter(&paints);
  const qint64 before = box->laidOutCharacters();
  QTest::qWait(2 * flash);
  box->removeEventFilter(&paints);
  // Two periods hold four changes of the caret. The bounds of 2 and 5 leave room for timers that
  // run late and for a change right at the edge of the wait.
  EXPECT_GE(paints.rects.size(), 2u);
  EXPECT_LE(paints.rects.size(), 5u);
  for (const QRect& r : paints.rects) EXPECT_LE(r.width(), 20) << "more than the caret repainted";
  EXPECT_EQ(box->laidOutCharacters(), before);
  other->setFocus();
  // Waits out the repaint that losing the focus causes, and clears the list after it, so that only
  // blinking could add a paint in the next two periods.
  QTest::qWait(flash);
  paints.rects.clear();
  box->installEventFilter(&paints);
  QTest::qWait(2 * flash);
  box->removeEventFilter(&paints);
  EXPECT_TRUE(paints.rects.empty()) << "a box without the focus blinks";
}

// After a double click the word under it is the anchor: the selection grows by whole words on
// either side and the first word stays in it.
TEST_F(LoneBox, ADoubleClickThenADragSelectsWordByWord) {
  box->setText("hello big world");
  QTest::mouseDClick(box, Qt::LeftButton, {}, LeftOf(7));
  ASSERT_EQ(box->selectedText(), "big");
  // Made by hand with the left button among the held buttons, since this is how a box tells a drag
  // from a mouse passing over it. Character 13 is inside "world", so the selection takes that word
  // whole, from 6 to 15.
  QMouseEvent move(QEvent::MouseMove, LeftOf(13), box->mapToGlobal(LeftOf(13)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(box, &move);
  EXPECT_EQ(box->selectedText(), "big world");
  QMouseEvent back(QEvent::MouseMove, LeftOf(2), box->mapToGlobal(LeftOf(2)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(box, &back);
  // Dragging back past the first word turns the selection round. "world" is let go, "big" remains,
  // and the caret moves to the start of "hello", at 0.
  EXPECT_EQ(box->selectedText(), "hello big");
  EXPECT_EQ(box->cursorPosition(), 0);
  QTest::mouseRelease(box, Qt::LeftButton, {}, LeftOf(2));
  QTest::mouseMove(box, LeftOf(13));
  EXPECT_EQ(box->selectedText(), "hello big") << "the drag went on after the release";
}

// Text dropped on the box goes in where it is dropped, as a paste: within
// the limit and taken back by one undo.
TEST_F(LoneBox, DroppedTextIsInsertedAsAPaste) {
  box->setText("Giulia");
  // "Giulia" takes 6 of the 9 units, so 3 of the dropped text go in: "La" and the space.
  box->setMaxLength(9);
  // The events keep a pointer to this object and not a copy, so it has to live until the last of
  // them is sent.
  QMimeData data;
  data.setText("La Signora");
  const QPoint at = LeftOf(0);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(box, &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(box, &drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_EQ(box->text(), "La Giulia") << "the limit leaves room for 3 of the 10";
  // One undo takes back the whole drop, including the effect of the limit.
  box->undo();
  EXPECT_EQ(box->text(), "Giulia");
  box->setReadOnly(true);
  QDragEnterEvent refused(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // Starts as refused, so that an accepted event afterwards could only be the box's doing.
  refused.setAccepted(false);
  QCoreApplication::sendEvent(box, &refused);
  EXPECT_FALSE(refused.isAccepted());
}

TEST_F(LoneBox, AReadOnlyBoxOffersCopyAndSelectAllAndLeavesEditingKeysToTheWindow) {
  box->setText("Giulia");
  box->setReadOnly(true);
  box->setSelection(0, 2);
  // The caller owns the menu that createContextMenu returns.
  std::unique_ptr<QMenu> menu(box->createContextMenu());
  QStringList captions;
  // Qt separates an entry's caption from the shortcut shown beside it with a tab. The captions are
  // compared without the shortcut because that depends on the platform.
  for (QAction* action : menu->actions())
    if (!action->isSeparator()) captions << action->text().section(QLatin1Char('\t'), 0, 0);
  EXPECT_EQ(captions, QStringList({"&Copy", "Select &All"}));

  // Asks the box whether it claims a key. Qt sends ShortcutOverride before it tries shortcuts: a
  // widget that accepts it gets the key as an ordinary press, and otherwise a shortcut of the
  // window may run.
  auto taken = [this](QKeySequence::StandardKey key, Qt::Key plain = Qt::Key_unknown,
                      const QString& text = QString()) {
    QKeyCombination c(plain);
    if (key != QKeySequence::UnknownKey) c = QKeySequence::keyBindings(key).front()[0];
    QKeyEvent e(QEvent::ShortcutOverride, c.key(), c.keyboardModifiers(), text);
    // Cleared first, so that a true result comes from the box and not from the state the event was
    // made in.
    e.setAccepted(false);
    QCoreApplication::sendEvent(box, &e);
    return e.isAccepted();
  };
  EXPECT_TRUE(taken(QKeySequence::Copy));
  EXPECT_TRUE(taken(QKeySequence::SelectAll));
  EXPECT_TRUE(taken(QKeySequence::MoveToNextChar));
  for (QKeySequence::StandardKey key :
       {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Delete})
    EXPECT_FALSE(taken(key)) << key;
  // A letter without a modifier may be a shortcut of the window. A read-only box cannot use it as
  // text and has to let it through.
  EXPECT_FALSE(taken(QKeySequence::UnknownKey, Qt::Key_A, "a"));
  EXPECT_FALSE(taken(QKeySequence::UnknownKey, Qt::Key_Backspace));
  // The same keys are claimed again once the box can be edited, so the answer follows the present
  // state of the box.
  box->setReadOnly(false);
  EXPECT_TRUE(taken(QKeySequence::Paste));
  EXPECT_TRUE(taken(QKeySequence::UnknownKey, Qt::Key_A, "a"));
}

// The X11 selection: filled by a copy too, and pasted by Ctrl+Shift+Insert.
TEST_F(LoneBox, CopyFillsTheX11SelectionAndCtrlShiftInsertPastesIt) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard->supportsSelection()) GTEST_SKIP() << "no X11 selection on this platform";
  box->setText("Giulia");
  box->setSelection(0, 3);
  // Overwrites whatever selecting the text may have put there, so that "Giu" below can have come
  // from copy() alone.
  clipboard->setText("other", QClipboard::Selection);
  box->copy();
  EXPECT_EQ(clipboard->text(QClipboard::Selection), "Giu");
  clipboard->setText("Rossi", QClipboard::Selection);
  // Moves the caret to the end and drops the selection. "Giu" would otherwise be replaced by the
  // paste.
  box->end(false);
  QTest::keyClick(box, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(box->text(), "GiuliaRossi");
}

TEST_F(LoneBox, InputMethodSelectionsAreInTheSurroundingTextAndACursorOfNoLengthHidesTheCaret) {
  box->setText(QString(100000, QChar(u'7')));
  box->setCursorPosition(50000);
  const int at = box->inputMethodQuery(Qt::ImCursorPosition).toInt();
  // Where the surrounding text starts in the whole text. The input method counts from there, so
  // its position 10 is from + 10 in the box. The check that this is above 0 matters, since at 0
  // the two ways of counting would agree and the test would show nothing.
  const int from = 50000 - at;
  ASSERT_GT(from, 0);
  QInputMethodEvent select(QString(), {{QInputMethodEvent::Selection, 10, 5}});
  QCoreApplication::sendEvent(box, &select);
  EXPECT_EQ(std::pair(box->selectionStart(), box->selectionEnd()), std::pair(from + 10, from + 15));

  if (QGuiApplication::styleHints()->cursorFlashTime() < 2) GTEST_SKIP() << "no blinking caret";
  box->setText("ab");
  // Composes "x" with the input method's cursor after it and returns the picture. A cursor
  // attribute of length 0 asks for no caret to be drawn.
  auto withCursor = [this](int length) {
    QInputMethodEvent compose(QStringLiteral("x"), {{QInputMethodEvent::Cursor, 1, length}});
    QCoreApplication::sendEvent(box, &compose);
    return box->grab().toImage();
  };
  const QImage shown = withCursor(1), hidden = withCursor(0);
  EXPECT_FALSE(shown == hidden) << "the caret is drawn though the input method hid it";
  // Back to the first picture when the caret is shown again: the difference comes from the caret
  // and not from composing a second time.
  EXPECT_TRUE(withCursor(1) == shown);
}

// Hebrew and Arabic sit at the box's right as a line edit sets them, and a
// mixed text reads in the order of its first letter's paragraph.
TEST_F(LoneBox, RightToLeftTextIsLaidOutFromTheRight) {
  box->setText(QString::fromUtf16(u"\u05E9\u05DC\u05D5\u05DD"));
  EXPECT_GT(box->characterRect(0).left(), box->width() / 2);
  // The first character in memory is the furthest right on the screen, so positions grow towards
  // the left.
  EXPECT_GT(box->characterRect(0).left(), box->characterRect(3).left());
  box->setText(QString::fromUtf16(u"\u0645\u0631\u062D\u0628\u0627"));
  EXPECT_GT(box->characterRect(4).left(), box->width() / 2);
  // By position, 0 to 2 are the Hebrew letters, 4 and 5 the digits "12", and 7 to 9 "abc". The
  // checks take the first character of each group.
  box->setText(QString::fromUtf16(u"\u05D3\u05E0\u05D9 12 abc"));
  // Shown as "abc 12 דני": the Latin word leftmost, the Hebrew rightmost.
  EXPECT_LT(box->characterRect(7).left(), box->characterRect(4).left());
  EXPECT_LT(box->characterRect(4).left(), box->characterRect(0).left());
  // The direction is taken from the text anew: a Latin text put in after the Hebrew ones starts at
  // the left again.
  box->setText("abc");
  EXPECT_LT(box->characterRect(0).left(), box->width() / 2);
}

// A long Hebrew text is laid out a slice at a time, from the right: its
// start shows as a short text's start does, its end at the left, and the
// caret and the pointer agree on every character in sight.
TEST_F(LoneBox, ALongRightToLeftTextIsShownFromTheRightSliceBySlice) {
  QFont font = box->font();
  font.setPixelSize(20);
  box->setFont(font);
  other->setFont(font);
  QString words;
  // Each round adds 10 units, two words of four letters and two spaces, so the text ends at
  // exactly 5,000 with a space last.
  while (words.size() < 5000)
    words += QString::fromUtf16(u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD ");
  // Without the focus neither box draws a caret, which could make the two pictures differ.
  window.setFocus();
  box->setText(words);
  box->home(false);
  other->setText(words.left(60));
  other->home(false);
  EXPECT_TRUE(box->grab().toImage() == other->grab().toImage()) << "the start looks otherwise";
  EXPECT_GT(box->characterRect(0).left(), box->width() / 2);

  // The start, the middle and the end: a caret with text on one side, on both sides, and on the
  // other.
  for (int at : {0, 2500, static_cast<int>(words.size())}) {
    box->setCursorPosition(at);
    SCOPED_TRACE(at);
    EXPECT_TRUE(box->rect().contains(box->cursorRect().center())) << "the caret is out of sight";
    int seen = 0;
    for (int p = std::max(0, at - 40); p < std::min<int>(words.size(), at + 40); ++p) {
      const QRect r = box->characterRect(p);
      // Characters out of sight have no rectangle to test, and spaces are passed over so that the
      // round trip is made with letters.
      if (r.isEmpty() || words[p] == QLatin1Char(' ')) continue;
      ++seen;
      const int hit = box->positionAt(r.center());
      // The centre of a character is as near to one of its edges as to the other, so rounding may
      // settle on either side of it. More than one position away would mean that drawing and
      // pointing disagree.
      EXPECT_TRUE(hit == p || hit == p + 1) << "character " << p << " answers " << hit;
    }
    // Without this the loop could pass by skipping everything.
    EXPECT_GT(seen, 5);
  }
  box->end(false);
  // The last character is a space, so the one before it is the last letter.
  const QRect last = box->characterRect(static_cast<int>(words.size()) - 2);
  ASSERT_FALSE(last.isEmpty());
  EXPECT_LT(last.left(), box->width() / 2) << "the end of a right-to-left text is on the left";
}

// A slice that starts inside an Arabic word keeps its first letter joined
// to the one before, which is not shown: the letter has the same shape, and
// so the same width, as where the slice starts earlier.
TEST_F(LoneBox, ArabicStaysJoinedAcrossTheStartOfASlice) {
  QFont font = box->font();
  font.setPixelSize(40);
  box->setFont(font);
  QString words;
  while (words.size() < 3000) words += QString::fromUtf16(u"\u0645\u0631\u062D\u0628\u0627 ");
  box->setText(words);
  box->home(false);
  const int reh = 7;  // the second word's second letter, joined to its first
  // The width as laid out from the start of the text, where the letter before it is part of the
  // same slice. It is the measure for the second layout.
  const int joined = box->characterRect(reh).width();
  ASSERT_GT(joined, 0);
  // Goes to the far end first, so that coming back to position 7 needs a new slice. From the start
  // the old slice would still hold the letter and nothing would be tested.
  box->end(false);
  box->setCursorPosition(reh);  // before the slice shown: a slice starts there
  EXPECT_EQ(box->characterRect(reh).width(), joined);
  EXPECT_TRUE(box->rect().contains(box->cursorRect().center()));
}

// ---- What a screen reader, an input method or a pasted text may throw at
// the box.

QAccessibleTextInterface* Reading(TextBox* box) {
  // Null when Qt has no interface for the box. The interface belongs to Qt's own cache, so the
  // tests do not delete it.
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
  return a ? a->textInterface() : nullptr;
}

// Sentences, lines and paragraphs are read by the box itself, never by a
// reading that loops for ever at the end of the text.
TEST_F(LoneBox, EveryBoundaryIsReadAndTheReadingReturnsAtTheEnd) {
  box->setText("Giulia");
  box->setCursorPosition(2);
  QAccessibleTextInterface* read = Reading(box);
  ASSERT_NE(read, nullptr);
  // A text of one word with no full stop is one sentence, one line and one paragraph at once, so
  // every boundary here has the same answer. Offset -1 stands for the end of the text and -2 for
  // the caret.
  for (QAccessible::TextBoundaryType type :
       {QAccessible::SentenceBoundary, QAccessible::LineBoundary, QAccessible::ParagraphBoundary,
        QAccessible::NoBoundary})
    for (int offset : {0, 3, 5, 6, -1, -2}) {
      SCOPED_TRACE(::testing::Message() << "type " << type << ", offset " << offset);
      int start = 0, end = 0;
      EXPECT_EQ(read->textAtOffset(offset, type, &start, &end), "Giulia");
      EXPECT_EQ(std::pair(start, end), std::pair(0, 6));
      // Before the end comes the last sentence, as the last word.
      const bool end_ = (offset == 6 || offset == -1) && type == QAccessible::SentenceBoundary;
      EXPECT_EQ(read->textBeforeOffset(offset, type, &start, &end), end_ ? "Giulia" : "");
      EXPECT_EQ(read->textAfterOffset(offset, type, &start, &end), "");
    }
  int start = 0, end = 0;
  // Just outside on either side, and the extremes. -1 and -2 have a meaning, so -3 is the first
  // negative offset with none.
  for (int offset : {7, std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), -3})
    EXPECT_EQ(read->textAtOffset(offset, QAccessible::SentenceBoundary, &start, &end), "");
  // The sentences run from 0 to 6, 6 to 15 and 15 to 19. The space after a full stop or an
  // exclamation mark belongs to the sentence before it, so they join without gaps. Offset 8 is in
  // the middle one.
  box->setText("Ciao. Sono io! Bene");
  EXPECT_EQ(read->textAtOffset(8, QAccessible::SentenceBoundary, &start, &end), "Sono io! ");
  EXPECT_EQ(std::pair(start, end), std::pair(6, 15));
  EXPECT_EQ(read->textBeforeOffset(8, QAccessible::SentenceBoundary, &start, &end), "Ciao. ");
  EXPECT_EQ(read->textAfterOffset(8, QAccessible::SentenceBoundary, &start, &end), "Bene");
  EXPECT_EQ(read->textAtOffset(-1, QAccessible::SentenceBoundary, &start, &end), "Bene");
  EXPECT_EQ(read->textAtOffset(-1, QAccessible::LineBoundary, &start, &end), "Ciao. Sono io! Bene");
}

TEST_F(LoneBox, BeforeTheEndIsTheLastWordAndTheCaretIsUnderstoodForEveryBoundary) {
  box->setText("Giulia Rossi");
  QAccessibleTextInterface* read = Reading(box);
  ASSERT_NE(read, nullptr);
  int start = 0, end = 0;
  EXPECT_EQ(read->textBeforeOffset(-1, QAccessible::WordBoundary, &start, &end), "Rossi");
  EXPECT_EQ(std::pair(start, end), std::pair(7, 12));
  EXPECT_EQ(read->textBeforeOffset(12, QAccessible::WordBoundary, &start, &end), "Rossi");
  // The carets cover the start, the inside of a word, both sides of the space, and the end, where
  // an offset may belong to either neighbour.
  for (int caret : {0, 3, 6, 9, 12}) {
    box->setCursorPosition(caret);
    for (QAccessible::TextBoundaryType type :
         {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
          QAccessible::LineBoundary, QAccessible::ParagraphBoundary, QAccessible::NoBoundary}) {
      SCOPED_TRACE(::testing::Message() << "caret " << caret << ", type " << type);
      int s1 = 0, e1 = 0, s2 = 0, e2 = 0;
      // Reading at -2 must give the same as reading at the caret's own offset. Each call fills its
      // own pair of numbers, so the ranges can be compared as well as the words.
      EXPECT_EQ(read->textAtOffset(-2, type, &s1, &e1), read->textAtOffset(caret, type, &s2, &e2));
      EXPECT_EQ(std::pair(s1, e1), std::pair(s2, e2));
      EXPECT_EQ(read->textBeforeOffset(-2, type, &s1, &e1),
                read->textBeforeOffset(caret, type, &s2, &e2));
      EXPECT_EQ(read->textAfterOffset(-2, type, &s1, &e1),
                read->textAfterOffset(caret, type, &s2, &e2));
    }
  }
}

// Attribute runs: one run over the whole text, which has no attributes of
// its own, so that a screen reader reading by runs reads all of it.
TEST_F(LoneBox, TheAttributeRunCoversTheWholeText) {
  QAccessibleTextInterface* read = Reading(box);
  ASSERT_NE(read, nullptr);
  for (const char* text : {"1", "10", "Giulia"}) {
    box->setText(text);
    const int n = static_cast<int>(box->text().size());
    // The first character, the last one and the end. For a text of one character the first two are
    // the same.
    for (int offset : {0, n - 1, n}) {
      // Values that no answer can have, so a method that left them untouched would fail the
      // comparison below.
      int start = -5, end = -5;
      // The run carries only the box's language.
      EXPECT_TRUE(read->attributes(offset, &start, &end).startsWith("language:"));
      EXPECT_EQ(std::pair(start, end), std::pair(0, n)) << text << " at " << offset;
    }
  }
}

// A word is never said to start before the text, whatever stands first.
TEST_F(LoneBox, AWordReadAtTheStartStartsInTheText) {
  QAccessibleTextInterface* read = Reading(box);
  ASSERT_NE(read, nullptr);
  // A zero-width space and a soft hyphen do not begin an ordinary word, so a search backwards for
  // the start of one may find nothing and must stop at 0. One text holds nothing else, so there
  // offset 1 is also its end.
  for (const char16_t* text : {u"\u200Bciao", u"\u00ADciao", u"\u200B", u"\u00AD\u00AD ab"}) {
    box->setText(QString::fromUtf16(text));
    for (int offset : {0, 1}) {
      int start = 0, end = 0;
      const QString word = read->textAtOffset(offset, QAccessible::WordBoundary, &start, &end);
      SCOPED_TRACE(::testing::Message()
                   << "offset " << offset << ": [" << start << ", " << end << ")");
      EXPECT_GE(start, 0);
      EXPECT_LE(start, offset);
      // The word and the range have to agree, since a screen reader may use either of them.
      EXPECT_EQ(word, box->text().mid(start, end - start));
    }
  }
}

// Offsets and lengths from outside are clamped before any arithmetic: the
// sanitised build aborts on an overflow.
TEST_F(LoneBox, ExtremeOffsetsFromOutsideAreClamped) {
  constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  box->setText("Giulia");
  QAccessibleTextInterface* read = Reading(box);
  ASSERT_NE(read, nullptr);
  // Far left is before the first character and far right after the last, whatever the height.
  EXPECT_EQ(box->positionAt({kMin, 0}), 0);
  EXPECT_EQ(box->positionAt({kMax, kMin}), 6);
  EXPECT_GE(read->offsetAtPoint({kMin, kMin}), -1);
  // The two ends are clamped to 0 and 6 separately. Given in the other order further down they
  // still select the whole text.
  read->setSelection(0, kMin, kMax);
  EXPECT_EQ(std::pair(box->selectionStart(), box->selectionEnd()), std::pair(0, 6));
  read->addSelection(kMin, 1);
  EXPECT_EQ(std::pair(box->selectionStart(), box->selectionEnd()), std::pair(0, 1));
  read->setSelection(0, kMax, kMin);
  EXPECT_EQ(box->selectedText(), "Giulia");
  EXPECT_EQ(read->text(kMin, kMax), "Giulia");
  // Adding the length to the start would overflow, so it is cut to what is there: 3 to 6 forwards,
  // and with the lowest length 3 back to 0.
  box->setSelection(3, kMax);
  EXPECT_EQ(box->selectedText(), "lia");
  box->setSelection(3, kMin);
  EXPECT_EQ(box->selectedText(), "Giu");

  // Each start is counted from the caret. With the caret at 3, a start of 0 and the largest length
  // replace the rest, giving "GiuX", while -3 replaces everything. A start of kMin with a length
  // of kMax ends at -1, before the text, so nothing is removed and "X" goes in at 0.
  struct Replacement {
    int start, length;
    const char* after;
  } replacements[] = {{0, kMax, "GiuX"},
                      {kMax, 1, "GiuliaX"},
                      {kMin, kMax, "XGiulia"},
                      {kMin, kMin, "XGiulia"},
                      {-3, kMax, "X"}};
  for (const Replacement& r : replacements) {
    box->setText("Giulia");
    // The caret is put at the end the start points to: 0 for kMin, the end of the text for kMax,
    // and 3 for the others.
    box->setCursorPosition(r.start == kMin ? 0 : 3);
    if (r.start == kMax) box->end(false);
    QInputMethodEvent e;
    e.setCommitString(QStringLiteral("X"), r.start, r.length);
    QCoreApplication::sendEvent(box, &e);
    EXPECT_EQ(box->text(), r.after) << r.start << ", " << r.length;
  }
  box->setText("Giulia");
  for (auto [start, length] : {std::pair(kMax, 1), std::pair(kMin, kMax), std::pair(2, kMax)}) {
    QInputMethodEvent select(QString(), {{QInputMethodEvent::Selection, start, length}});
    QCoreApplication::sendEvent(box, &select);
    EXPECT_LE(box->selectionEnd(), 6);
    EXPECT_GE(box->selectionStart(), 0);
    box->deselect();
    // The same extremes as formatting and cursor of a text being composed. They are used when the
    // box is drawn, so the grab below is part of the test.
    QInputMethodEvent format(QStringLiteral("ab"),
                             {{QInputMethodEvent::TextFormat, start, length, QTextCharFormat()},
                              {QInputMethodEvent::Cursor, start, length}});
    QCoreApplication::sendEvent(box, &format);
    box->grab();
    // An empty event ends the composition without committing it, so the text is the same for the
    // next pair and at the end.
    QInputMethodEvent done;
    QCoreApplication::sendEvent(box, &done);
  }
  EXPECT_EQ(box->text(), "Giulia");
}

// What the accessibility bus hands in is checked before it is text: a
// string from the bus holds no NUL and no lone surrogate unless the bus
// read past its end.
TEST_F(LoneBox, AnInsertedTextFromAScreenReaderHoldsNoNulNorLoneSurrogate) {
  box->setText("ab");
  QAccessibleEditableTextInterface* edit =
      QAccessible::queryAccessibleInterface(box)->editableTextInterface();
  ASSERT_NE(edit, nullptr);
  const QChar high(char16_t(0xD800)), low(char16_t(0xDC00));
  // The text counts up to the NUL; what follows, the half surrogate included, is dropped. "xy"
  // goes in at 1.
  edit->insertText(1, QStringLiteral("xy") + QChar(u'\0') + low + QStringLiteral("garbage"));
  EXPECT_EQ(box->text(), "axyb");
  // A lone half at either end is dropped, while the two halves of the emoji stand together and
  // stay. The range 0 to 1 is the "a".
  edit->replaceText(0, 1, high + QStringLiteral("z") + QString::fromUtf16(FACE) + low);
  EXPECT_EQ(box->text(), QString::fromUtf16(u"z" FACE u"xyb"));
  // The length is given because reading up to a NUL would make an empty string here. Nothing is
  // left to insert, so the text does not change.
  edit->insertText(0, QString::fromUtf16(u"\0", 1));
  EXPECT_EQ(box->text(), QString::fromUtf16(u"z" FACE u"xyb"));
}

TEST_F(LoneBox, RedoKeepsTheLengthLimit) {
  box->setText("");
  Send(window.windowHandle(), u"abcdef");
  ASSERT_EQ(box->text(), "abcdef");
  box->undo();
  // The step to redo was recorded under a higher limit and holds 6 characters, so the limit has to
  // be applied again when it is put back.
  box->setMaxLength(3);
  box->redo();
  EXPECT_EQ(box->text(), "abc");
  box->undo();
  EXPECT_EQ(box->text(), "");
  box->setMaxLength(10);
  box->setText("abcdefgh");
  box->selectAll();
  Send(window.windowHandle(), u"x");
  box->setMaxLength(4);
  // Undo has the same duty: the 8 characters are cut to 4, and the selection that covered them, 0
  // to 8, is cut to 0 to 4 with the caret at its end.
  box->undo();
  EXPECT_EQ(box->text(), "abcd");
  // The selection as it was, within what came back.
  EXPECT_EQ(std::pair(box->selectionStart(), box->selectionEnd()), std::pair(0, 4));
  EXPECT_EQ(box->cursorPosition(), 4);
  box->redo();
  EXPECT_EQ(box->text(), "x");
  // An undo the limit cut leaves no older step: each was made on the whole
  // text, which is no longer there.
  box->setMaxLength(10);
  box->setText("abcdef");
  box->selectAll();
  Send(window.windowHandle(), u"x");
  box->setCursorPosition(1);
  Send(window.windowHandle(), u"yz");
  box->selectAll();
  Send(window.windowHandle(), u"q");
  box->setMaxLength(1);
  // The text before "q" was "xyz". With a limit of 1 it comes back as "x", so the positions in
  // older steps no longer fit it and those steps are dropped.
  box->undo();
  EXPECT_EQ(box->text(), "x");
  EXPECT_FALSE(box->isUndoAvailable());
  box->undo();
  EXPECT_EQ(box->text(), "x");
}

// A grapheme of 65,535 accents, or a run of joiners, has nowhere to cut: the
// box may cut its slices inside it, but lays out a few slices for a key, as
// for any text, never the whole text.
TEST_F(LoneBox, OneOverLongGraphemeNeverMakesAKeyLayOutTheWholeText) {
  // Ordinary digits run through the same checks, to show that the bounds fit a text with plenty of
  // places to cut.
  QString digits(65536, QChar(u'0'));
  QString accents(65536, QChar(u'\u0301')), joiners(65536, QChar(u'\u200D'));
  // A base letter in front, so that the 65,535 marks behind it attach to something and make one
  // grapheme.
  accents[0] = joiners[0] = QChar(u'a');
  for (const QString& text : {digits, accents, joiners}) {
    box->setText(text);
    box->end(false);
    // Lays out the text once before counting, so that the first key is not charged with the work
    // of setText.
    box->grab();
    std::vector<qint64> work;
    // The caret starts at the end: "x" is typed there, Left and Home go back, and Right and Delete
    // then work at the start, inside the long grapheme.
    for (const Key& key :
         std::vector<Key>{u"x", QKeySequence::MoveToPreviousChar, QKeySequence::MoveToStartOfLine,
                          QKeySequence::MoveToNextChar, QKeySequence::Delete}) {
      const qint64 before = box->laidOutCharacters();
      Send(window.windowHandle(), key);
      // The layout may wait until the box is painted, so the grab makes it happen before the
      // counter is read again.
      box->grab();
      work.push_back(box->laidOutCharacters() - before);
    }
    SCOPED_TRACE(::testing::Message() << "text of " << std::hex << int(text[1].unicode()));
    // Each is a few slices of at most 1,024 units; the whole text is 64 Ki.
    for (qint64 w : work) EXPECT_LT(w, 16 * 1024) << "units laid out for one key";
    EXPECT_GT(box->cursorPosition(), 0) << "Right stepped nowhere";
    EXPECT_LT(box->cursorPosition(), 65536) << "Right stepped over the whole text";
    // Delete took a step's worth, and the rest of the text is as it was.
    const int c = box->cursorPosition(), taken = 65537 - static_cast<int>(box->text().size());
    EXPECT_GE(taken, 1);
    EXPECT_LE(taken, 512);
    // Rebuilds the expected text by removing the same units at the caret, so a Delete that took
    // the right number from the wrong place fails.
    EXPECT_EQ(box->text(), QString(text + QLatin1Char('x')).remove(c, taken));
  }
  // An ordinary grapheme is still stepped over whole.
  box->setText(QString::fromUtf16(u"a" E_ACUTE u"\u0302" FACE));
  box->home(false);
  Send(window.windowHandle(), QKeySequence::MoveToNextChar);
  Send(window.windowHandle(), QKeySequence::MoveToNextChar);
  // "a" is one unit and the "e" with its two accents three, so two steps reach 4. The emoji is two
  // more, which makes 6.
  EXPECT_EQ(box->cursorPosition(), 4);
  Send(window.windowHandle(), QKeySequence::MoveToNextChar);
  EXPECT_EQ(box->cursorPosition(), 6);
}

// ---- In the program's windows.

using TextBoxInWindows = GuiProgram;

// The menu's captions in order, without separators and without the shortcut after the tab.
QStringList Captions(QMenu& menu) {
  QStringList captions;
  for (QAction* action : menu.actions())
    if (!action->isSeparator()) captions << action->text().section(QLatin1Char('\t'), 0, 0);
  return captions;
}

// Finds an entry by the command kept in its data, not by its caption, so it works in both display
// languages. Separators are passed over because an action without data reads as 0, which a
// command's value could equal. Null if the menu has no such entry.
QAction* Item(QMenu& menu, TextBox::Command command) {
  for (QAction* action : menu.actions())
    if (!action->isSeparator() && action->data().toInt() == static_cast<int>(command))
      return action;
  return nullptr;
}

TEST_F(TextBoxInWindows, TheContextMenuSpeaksTheDisplayLanguageAndOffersWhatApplies) {
  TextBox* box = Box(T_Nome);
  FocusOn(T_Nome);
  Type("Giulia");
  box->setSelection(0, 3);
  QGuiApplication::clipboard()->setText("x");
  {
    std::unique_ptr<QMenu> menu(box->createContextMenu());
    EXPECT_EQ(Captions(*menu), QStringList({"&Annulla", "&Ripeti", "&Taglia", "&Copia", "&Incolla",
                                            "&Elimina", "&Seleziona tutto"}));
    // The typed text can be undone and nothing has been undone yet. Cut is possible thanks to the
    // selection, and Paste thanks to the text on the clipboard.
    EXPECT_TRUE(Item(*menu, TextBox::Command::Undo)->isEnabled());
    EXPECT_FALSE(Item(*menu, TextBox::Command::Redo)->isEnabled());
    EXPECT_TRUE(Item(*menu, TextBox::Command::Cut)->isEnabled());
    EXPECT_TRUE(Item(*menu, TextBox::Command::Paste)->isEnabled());
    // Deletes the selected "Giu". This leaves no selection, which the second menu below depends
    // on.
    Item(*menu, TextBox::Command::Delete)->trigger();
    EXPECT_EQ(model.Text(T_Nome), "lia");
  }
  // Switches the display language while the box exists. The menu made afterwards has to take its
  // captions from the new language.
  view.Action(F_Principale::C_Lingua)->trigger();
  // With an empty clipboard Paste has nothing to offer and must be disabled, as Cut, Copy and
  // Delete are without a selection.
  QGuiApplication::clipboard()->clear();
  std::unique_ptr<QMenu> menu(box->createContextMenu());
  EXPECT_EQ(Captions(*menu),
            QStringList({"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "&Delete", "Select &All"}));
  for (TextBox::Command command : {TextBox::Command::Cut, TextBox::Command::Copy,
                                   TextBox::Command::Delete, TextBox::Command::Paste})
    EXPECT_FALSE(Item(*menu, command)->isEnabled()) << menu->actions().size();
  // The undo history lasts through the change of language: the deletion made from the first menu
  // is taken back from the second.
  Item(*menu, TextBox::Command::Undo)->trigger();
  EXPECT_EQ(model.Text(T_Nome), "Giulia");
  Item(*menu, TextBox::Command::SelectAll)->trigger();
  EXPECT_EQ(box->selectedText(), "Giulia");
}

// Ctrl+C runs the main window's "Chiudi", which wins over a box's copying:
// the menu of a box there shows another key for copying, one that copies.
TEST_F(TextBoxInWindows, TheContextMenuShowsOnlyKeysThatRunItsOwnCommands) {
  const QKeySequence close = view.Action(F_Principale::Cm_Chiudi)->shortcut();
  ASSERT_FALSE(close.isEmpty());
  TextBox* box = Box(T_Nome);
  FocusOn(T_Nome);
  Type("Giulia");
  box->setSelection(0, 3);
  std::unique_ptr<QMenu> menu(box->createContextMenu());
  for (QAction* action : menu->actions()) {
    // The part after the tab; empty for an entry that shows no shortcut.
    const QString keys = action->text().section(QLatin1Char('\t'), 1);
    if (!keys.isEmpty()) {
      EXPECT_NE(QKeySequence(keys, QKeySequence::NativeText), close)
          << action->text().toStdString();
    }
  }
  const QString copyKeys =
      Item(*menu, TextBox::Command::Copy)->text().section(QLatin1Char('\t'), 1);
  ASSERT_FALSE(copyKeys.isEmpty()) << "every platform has a second key for copying";
  QGuiApplication::clipboard()->clear();
  // Presses the very keys the menu shows, read back from their native spelling, so a shortcut that
  // is shown but does not copy would fail. The clipboard is cleared first for the same reason.
  QTest::keySequence(box, QKeySequence(copyKeys, QKeySequence::NativeText));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "Giu");
  // The keys must not have run the closing command either.
  EXPECT_FALSE(model.Ended());
  EXPECT_EQ(model.Text(T_Nome), "Giulia");
}

TEST_F(TextBoxInWindows, AScreenReaderReadsTheBoxAndItsEditsReachTheModel) {
  TextBox* box = Box(T_Nome);
  FocusOn(T_Nome);
  Type("Giulia Rossi");
  box->setSelection(7, 5);
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->role(), QAccessible::EditableText);
  EXPECT_EQ(a->text(QAccessible::Name), "Mi Chiamo");
  EXPECT_EQ(a->text(QAccessible::Value), "Giulia Rossi");
  EXPECT_TRUE(a->state().focusable);
  EXPECT_TRUE(a->state().focused);
  EXPECT_TRUE(a->state().editable);
  EXPECT_FALSE(a->state().readOnly);

  QAccessibleTextInterface* text = a->textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->characterCount(), 12);
  // The selection was made from 7 with a length of 5, so the caret is at its far end, 12.
  EXPECT_EQ(text->cursorPosition(), 12);
  int start = -1, end = -1;
  EXPECT_EQ(text->selectionCount(), 1);
  text->selection(0, &start, &end);
  EXPECT_EQ(std::pair(start, end), std::pair(7, 12));
  EXPECT_EQ(text->text(2, 6), "ulia");
  // For each offset, the piece that holds it and its two neighbours. Spaces are pieces of their
  // own when reading by words, so "Rossi" has a space before it and not "Giulia". At -1, the end,
  // there is no character, but there is one before it.
  struct Boundary {
    QAccessible::TextBoundaryType type;
    int offset;
    QString at, before, after;
  } boundaries[] = {
      {QAccessible::CharBoundary, 3, "l", "u", "i"},
      {QAccessible::CharBoundary, 0, "G", "", "i"},
      {QAccessible::CharBoundary, -1, "", "i", ""},
      {QAccessible::WordBoundary, 8, "Rossi", " ", ""},
      {QAccessible::WordBoundary, 2, "Giulia", "", " "},
      {QAccessible::WordBoundary, 6, " ", "Giulia", "Rossi"},
  };
  for (const Boundary& b : boundaries) {
    SCOPED_TRACE(b.offset);
    EXPECT_EQ(text->textAtOffset(b.offset, b.type, &start, &end), b.at);
    EXPECT_EQ(text->textBeforeOffset(b.offset, b.type, &start, &end), b.before);
    EXPECT_EQ(text->textAfterOffset(b.offset, b.type, &start, &end), b.after);
  }
  text->setCursorPosition(3);
  EXPECT_EQ(box->cursorPosition(), 3);
  EXPECT_EQ(text->cursorPosition(), 3);
  EXPECT_FALSE(text->characterRect(3).isEmpty());
  // Goes from a character to its place on the screen and back. The small shift keeps the point
  // inside the rectangle and in its left half.
  EXPECT_EQ(text->offsetAtPoint(text->characterRect(3).topLeft() + QPoint(1, 2)), 3);

  QAccessibleEditableTextInterface* edit = a->editableTextInterface();
  ASSERT_NE(edit, nullptr);
  // The end is not included: 6 to 12 is the space and "Rossi". Each edit is checked in the model,
  // since changing the box alone would leave the program with the old text.
  edit->deleteText(6, 12);
  EXPECT_EQ(model.Text(T_Nome), "Giulia");
  edit->insertText(0, "La ");
  EXPECT_EQ(model.Text(T_Nome), "La Giulia");
  edit->replaceText(0, 2, "Cara");
  EXPECT_EQ(model.Text(T_Nome), "Cara Giulia");
  EXPECT_EQ(a->text(QAccessible::Value), "Cara Giulia");
}

// Qt's own reading of a plain text by characters and words, over the whole
// text: what the box, which looks only around the offset, must agree with.
class WholeText : public QAccessibleTextInterface {
 public:
  explicit WholeText(QString text) : text_(std::move(text)) {}
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  // With characterCount this is what Qt's default readings at, before and after an offset are
  // built on. They are inherited unchanged, and the remaining overrides are there because the
  // interface demands them.
  QString text(int start, int end) const override { return text_.mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(text_.size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int*, int*) const override { return {}; }

 private:
  QString text_;
};

TEST_F(TextBoxInWindows, CharactersAndWordsReadAsQtReadsTheWholeText) {
  // Beyond the window the box first looks in: long words and runs.
  QString longText;
  // Words of 1 to 13 letters, with a comma after every fifth one starting from the first, so that
  // boundaries fall at irregular distances.
  for (int i = 0; longText.size() < 1500; ++i)
    longText += QString(1 + (i * 7) % 13, QChar(char16_t(u'a' + i % 26))) +
                QLatin1String(i % 5 ? " " : ", ");
  // A single word of 700 digits, for which a search in a small window around the offset finds no
  // end and has to go further.
  longText += QString(700, QChar(u'7')) + QLatin1String(" fine");
  const QString texts[] = {QStringLiteral("Giulia Rossi"), QStringLiteral("3+4=7  ok"),
                           QString::fromUtf16(u"a" E_ACUTE FACE u" \u00E8! z"), longText};
  TextBox* box = Box(T_Nome);
  QAccessibleTextInterface* read = QAccessible::queryAccessibleInterface(box)->textInterface();
  for (const QString& text : texts) {
    // Through the model, as the player would type it; the check below makes sure that the limit of
    // the box cut nothing from the long text.
    model.PlayerType(T_Nome, view::ToStdString(text));
    ASSERT_EQ(box->text(), text);
    const WholeText qt(text);
    const int n = static_cast<int>(text.size());
    // Every offset but the end, where Qt's own reading never returns.
    std::vector<int> offsets;
    // Short texts are read at each offset and long ones at every seventh, to keep the test quick.
    // The last character is added afterwards, since steps of seven may miss it.
    for (int offset = 0; offset<n; offset += n> 100 ? 7 : 1) offsets.push_back(offset);
    offsets.push_back(n - 1);
    for (QAccessible::TextBoundaryType type :
         {QAccessible::CharBoundary, QAccessible::WordBoundary})
      for (int offset : offsets) {
        SCOPED_TRACE(::testing::Message()
                     << "offset " << offset << " of " << n << ", type " << type);
        int s1 = 0, e1 = 0, s2 = 0, e2 = 0;
        EXPECT_EQ(read->textAtOffset(offset, type, &s1, &e1),
                  qt.textAtOffset(offset, type, &s2, &e2));
        EXPECT_EQ(std::pair(s1, e1), std::pair(s2, e2));
        EXPECT_EQ(read->textBeforeOffset(offset, type, &s1, &e1),
                  qt.textBeforeOffset(offset, type, &s2, &e2));
        EXPECT_EQ(read->textAfterOffset(offset, type, &s1, &e1),
                  qt.textAfterOffset(offset, type, &s2, &e2));
        // Stops at the first offset that differs; a fault in one rule would otherwise be reported
        // hundreds of times.
        if (HasFailure()) return;
      }
  }
}

TEST_F(TextBoxInWindows, TheBoxTellsAScreenReaderOfEveryChange) {
  struct Heard {
    std::vector<QAccessible::Event> events;
  };
  // Qt takes the handler as a plain function pointer, so the lambda cannot capture anything. A
  // static variable needs no capture and leads it to the list of this run.
  static Heard* heard = nullptr;
  Heard here;
  heard = &here;
  // Accessibility is a setting of the whole process, so it is put back for the tests that follow.
  const bool wasActive = QAccessible::isActive();
  QAccessible::setActive(true);
  // On X11 the bridge to the accessibility bus turns on once it has heard
  // from the bus; the offscreen platform has none.
  const int wait = QGuiApplication::platformName() == QLatin1String("offscreen") ? 0 : 3000;
  if (!QAccessible::isActive() && !QTest::qWaitFor([] { return QAccessible::isActive(); }, wait))
    GTEST_SKIP() << "no accessibility on this platform";
  QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
    // Events of other widgets, such as a change of focus in the window, are left out of the
    // counts.
    if (heard && qobject_cast<TextBox*>(event->object())) heard->events.push_back(event->type());
  });
  TextBox* box = Box(T_Nome);
  FocusOn(T_Nome);
  Type("ab");
  Press(Qt::Key_Backspace);
  Press(Qt::Key_Left);
  Press(Qt::Key_Left, Qt::ShiftModifier);
  // A text replaced as a whole is told as one update, not as a removal and an insertion, which is
  // why the counts below stay at 2 and 1.
  box->setText("Giulia");
  // Taken out before the checks, so that nothing is added to the list while it is counted and the
  // handler does not outlive it.
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::setActive(wasActive);
  heard = nullptr;
  auto count = [&](QAccessible::Event type) {
    return std::count(here.events.begin(), here.events.end(), type);
  };
  EXPECT_EQ(count(QAccessible::TextInserted), 2);
  EXPECT_EQ(count(QAccessible::TextRemoved), 1);
  EXPECT_EQ(count(QAccessible::TextUpdated), 1);
  // The box has no value interface: a value change would only make Qt warn.
  EXPECT_EQ(count(QAccessible::ValueChanged), 0);
  // The caret goes from 0 to 1 and 2 with the letters, back to 1 with Backspace, to 0 with Left,
  // and to 6 with the new text: five moves. Shift+Left at the start has nowhere to go. More are
  // allowed, since telling a screen reader twice does no harm here.
  EXPECT_GE(count(QAccessible::TextCaretMoved), 5);
  EXPECT_GE(count(QAccessible::TextSelectionChanged), 1);
}

}  // namespace
}  // namespace contabrio::testing
