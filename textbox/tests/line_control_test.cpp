// SPDX-License-Identifier: GPL-3.0-or-later
// The editing half of the text box, without any window: each change is told
// once, with the state already whole; the paragraph's direction follows its
// text however it is edited.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <functional>
#include <limits>
#include <string>
#include <utility>

#include "textbox/line_control.h"

namespace contabrio::testing {
namespace {

using textbox::LineControl;

// Follows the control's notifications and checks each against the text it
// last saw: the change told is the change made.
class Told : public ::testing::Test {
 protected:
  void SetUp() override {
    // The limit goes up before the slot is connected, so a notification from this call could not
    // reach the checks or the count.
    control.setMaxLength(std::numeric_limits<int>::max());
    // The slot runs inside the call that emits, so `count` and `seen` are up to date as soon as an
    // edit returns.
    QObject::connect(&control, &LineControl::updated, [this](const LineControl::Update& u) {
      ++count;
      EXPECT_GE(control.cursor(), 0);
      EXPECT_LE(control.cursor(), control.size());
      EXPECT_LE(control.anchor(), control.size());
      // With neither flag set below, this stays the last seen text: a notification for a caret
      // move must leave the text as it was.
      QString expected = seen;
      if (u.wholeText) {
        // When the whole text is replaced, `removed` must hold all of the old text and `position`
        // is not looked at.
        EXPECT_EQ(u.removed, seen);
        expected = u.inserted;
      } else if (u.textChanged) {
        // `position` and `removed` are measured in the text before the change. For "Giulia",
        // position 1 with "iul" removed and "u" inserted passes here and gives "Guia" below.
        EXPECT_EQ(seen.mid(u.position, u.removed.size()), u.removed);
        expected.replace(u.position, u.removed.size(), u.inserted);
      }
      EXPECT_EQ(control.text(), expected) << "the change told is not the change made";
      // Taken from the control rather than from `expected`, so one wrong notification does not
      // make the later ones fail too.
      seen = control.text();
    });
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           const QString& text = QString()) {
    QKeyEvent e(QEvent::KeyPress, key, modifiers, text);
    control.processKey(&e);
  }

  LineControl control;
  QString seen;
  int count = 0;
};

TEST_F(Told, EveryChangeIsToldOnceAndNothingIsToldForNoChange) {
  // `told` is the number of notifications the step must cause; 0 stands for a step that changes
  // neither text nor selection.
  struct Step {
    const char* name;
    std::function<void(LineControl&)> run;
    int told;
  };
  // The paste step reads this. It has to be set before the steps run, and needs a QGuiApplication
  // to exist already.
  QGuiApplication::clipboard()->setText("xy");
  // The steps share one control, so their order matters: "Giulia" becomes "Guia" by typing over
  // units 1 to 4, "uia" by the delete, "xyuia" by the paste and "Zouia" by the replacement.
  const Step steps[] = {
      {"setText", [](LineControl& c) { c.setText("Giulia"); }, 1},
      {"the same text", [](LineControl& c) { c.setText("Giulia"); }, 0},
      {"type", [](LineControl& c) { c.type("!"); }, 1},
      {"backspace", [](LineControl& c) { c.backspace(); }, 1},
      {"select", [](LineControl& c) { c.setSelection(1, 3); }, 1},
      {"the same selection", [](LineControl& c) { c.setSelection(1, 3); }, 0},
      {"type over it", [](LineControl& c) { c.type("u"); }, 1},
      {"undo", [](LineControl& c) { c.undo(); }, 1},
      {"redo", [](LineControl& c) { c.redo(); }, 1},
      {"redo with nothing to redo", [](LineControl& c) { c.redo(); }, 0},
      {"caret to the start", [](LineControl& c) { c.setCursorPosition(0); }, 1},
      {"delete", [](LineControl& c) { c.del(); }, 1},
      {"paste", [](LineControl& c) { c.paste(); }, 1},
      {"replace", [](LineControl& c) { c.replace(0, 2, "Zo"); }, 1},
      {"select all and cut",
       [](LineControl& c) {
         // Two notifications are due in this step: one for the selection, one for the text the cut
         // takes out.
         c.selectAll();
         c.cut();
       },
       2},
      {"backspace in nothing", [](LineControl& c) { c.backspace(); }, 0},
      {"insert", [](LineControl& c) { c.insert("abc"); }, 1},
      {"a lower limit", [](LineControl& c) { c.setMaxLength(2); }, 1},
  };
  for (const Step& step : steps) {
    count = 0;
    step.run(control);
    EXPECT_EQ(count, step.told) << step.name;
  }
  // The cut left nothing, "abc" was inserted, and the limit of 2 shortened it: lowering the limit
  // trims text already there.
  EXPECT_EQ(control.text(), "ab");
}

TEST_F(Told, TheParagraphDirectionIsTheFirstStrongCharactersWhateverTheEdit) {
  struct Case {
    const char16_t* text;
    Qt::LayoutDirection direction;
  } cases[] = {
      {u"", Qt::LeftToRight},
      {u"123 ", Qt::LeftToRight},
      {u"\u05E9\u05DC\u05D5\u05DD", Qt::RightToLeft},
      {u"\u0645\u0631\u062D\u0628\u0627", Qt::RightToLeft},
      {u"\u05D3\u05E0\u05D9 12 abc", Qt::RightToLeft},
      {u"12 abc \u05D3\u05E0\u05D9", Qt::LeftToRight},
  };
  for (const Case& c : cases) {
    // One control takes all the cases in turn, so a direction left over from the case before would
    // show. Digits and spaces are not strong: "123 " falls back to left to right, and in "12 abc"
    // the "a" decides.
    control.setText(QString::fromUtf16(c.text));
    EXPECT_EQ(control.direction(), c.direction) << control.text().toStdString();
  }
  control.setText("12 ");
  control.type(QString::fromUtf16(u"\u05E9"));
  EXPECT_EQ(control.direction(), Qt::RightToLeft) << "typed after digits";
  // The letter goes in before the digits, ahead of the Hebrew one, and so becomes the first strong
  // character.
  control.setCursorPosition(0);
  control.type("a");
  EXPECT_EQ(control.direction(), Qt::LeftToRight) << "typed before it";
  // The caret stands after the typed "a", so this removes just that letter and the Hebrew one at
  // unit 3 decides again.
  control.backspace();
  EXPECT_EQ(control.direction(), Qt::RightToLeft) << "taken back";
  control.undo();
  EXPECT_EQ(control.direction(), Qt::LeftToRight) << "undone";
  control.setCursorPosition(control.size());
  // These Latin letters come after the Hebrew one, so they must not decide once the leading "a" is
  // gone.
  control.type("abc");
  control.replace(0, 1, QString());
  EXPECT_EQ(control.direction(), Qt::RightToLeft) << "the first strong character removed";
}

// Every piece a screen reader is given lies inside the text and is the text
// between its bounds, or is no piece at all ([-1, -1), empty), whatever the
// offset asked and whatever stands first: a format character or a soft
// hyphen starts no word.
TEST(LineControlReading, EveryPieceIsTheTextBetweenItsBounds) {
  const QString tail = QStringLiteral("Giulia va. Ciao");
  // The zero-width space and the soft hyphen are put first, doubled, after a space, alone and
  // last. The run of 300 sets the first word far from the start, a long way for a search that
  // works in a window around the offset.
  const QString texts[] = {
      QString(QChar(0x200B)) + tail,
      QString(QChar(0x00AD)) + tail,
      QString(QChar(0x200B)) + QChar(0x00AD) + QStringLiteral(" ") + tail,
      QStringLiteral(" ") + QChar(0x200B) + tail,
      QString(QChar(0x200B)),
      QString(300, QChar(0x200B)) + tail,
      tail + QChar(0x200B),
  };
  using Type = QAccessible::TextBoundaryType;
  using Read = QString (LineControl::*)(int, Type, int*, int*) const;
  const std::pair<const char*, Read> reads[] = {{"at", &LineControl::textAt},
                                                {"before", &LineControl::textBefore},
                                                {"after", &LineControl::textAfter}};
  for (const QString& text : texts) {
    LineControl control;
    control.setMaxLength(std::numeric_limits<int>::max());
    control.setText(text);
    const int n = control.size();
    // Besides the real positions this asks for the caret (-2), the end (-1) and one place past the
    // end (n + 1). `setText` leaves the caret at the end, so -2 and -1 mean the same place here.
    for (int offset = -2; offset <= n + 1; ++offset)
      for (Type type : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                        QAccessible::SentenceBoundary, QAccessible::LineBoundary}) {
        for (const auto& [name, read] : reads) {
          // -7 is neither a position nor the mark for no piece, so a reader that leaves a bound
          // unwritten fails the checks below.
          int start = -7, end = -7;
          const QString piece = (control.*read)(offset, type, &start, &end);
          const std::string where = std::string(name) + " offset " + std::to_string(offset) +
                                    " boundary " + std::to_string(type) + " of " +
                                    text.toStdString();
          // Both bounds must be -1 to mean no piece. A single -1 goes on to the range checks and
          // fails there.
          if (start == -1 && end == -1) {
            EXPECT_TRUE(piece.isEmpty()) << where;
            continue;
          }
          EXPECT_GE(start, 0) << where;
          EXPECT_LE(start, end) << where;
          EXPECT_LE(end, n) << where;
          // An empty piece with equal bounds passes. In "Giulia va. Ciao", bounds 7 and 10 must
          // come with "va.".
          EXPECT_EQ(piece, text.mid(start, end - start)) << where;
        }
      }
  }
}

}  // namespace
}  // namespace contabrio::testing
