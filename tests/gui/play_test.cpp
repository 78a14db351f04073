// SPDX-License-Identifier: GPL-3.0-or-later
// Quizzes played through the real widgets with the keyboard (and a few mouse
// clicks): Enter and Esc, focus and tab order, the menu keys, the length
// limit, modality, the error boxes and the ways the program ends.

#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <optional>

#include "frame/author_settings.h"
#include "gui_fixture.h"
#include "language/catalogue.h"
#include "quiz/operations.h"

namespace contabrio::testing {
namespace {

using Play = GuiProgram;

// Any other kind of widget, or a null pointer from a failed cast, gives a text that no check
// expects, so a wrong control shows up as a failed comparison.
std::string Shown(QWidget* w) {
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text().toStdString();
  if (auto* edit = qobject_cast<view::TextBox*>(w)) return edit->text().toStdString();
  return "<not a label or a text box>";
}

// Plays two questions, one answered right and one wrong, and then starts a second quiz, with no
// mouse and no direct change to the model.
TEST_F(Play, AWholeQuizWithTheKeyboardAlone) {
  using namespace F_Principale;
  EXPECT_EQ(Focused(), Widget(O_Addizioni));  // the first stop of the tab order
  Press(Qt::Key_Tab);
  EXPECT_EQ(Focused(), Widget(T_Nome));
  Type("Giulia");
  Press(Qt::Key_Tab);  // Tab selects the whole text of the box it enters
  // The typed number replaces the old one because the box's text is selected on entry; otherwise
  // the digits would be added to what stood there.
  Type("10");
  Press(Qt::Key_Tab);
  Type("2");
  // The text arrives in the model while it is typed; no focus change or Enter is needed after the
  // last digit.
  EXPECT_EQ(model.Text(T_Nome), "Giulia");
  EXPECT_EQ(model.Text(T_Numero), "2");

  // The first pair of numbers gives 6 + 4, the second 3 + 8. Both pairs are scripted now, as the
  // second question is made right after the first answer.
  platform.randoms = {0.5f, 0.3f, 0.2f, 0.75f};
  Press(Qt::Key_Return);
  ASSERT_TRUE(WaitActive(WindowId::F_Imput));
  EXPECT_EQ(Focused(), Widget(F_Imput::T_valore));
  EXPECT_EQ(Shown(Widget(F_Imput::T_I1)), "6");
  EXPECT_EQ(Shown(Widget(F_Imput::T_Simbolo)), "+");
  EXPECT_EQ(Shown(Widget(F_Imput::T_I2)), "4");
  EXPECT_EQ(Shown(Widget(F_Imput::L_Quanto)), "Quanto fa...");

  Type("10");
  Press(Qt::Key_Return);
  EXPECT_EQ(Question(), "3 + 8");
  EXPECT_EQ(Shown(Widget(F_Imput::T_I1)), "3");
  // A judged answer empties the box and leaves the focus there, so the next answer can be typed at
  // once.
  EXPECT_EQ(Shown(Widget(F_Imput::T_valore)), "");
  EXPECT_EQ(Focused(), Widget(F_Imput::T_valore));
  EXPECT_EQ(view.Window(WindowId::F_Risultato), nullptr)
      << "the result window is built only when it first shows";

  // 3 + 8 is 11, so 12 is counted as asked but not as right. As the last of the two questions it
  // also brings up the result window.
  Type("12");
  Press(Qt::Key_Return);
  ASSERT_TRUE(WaitActive(WindowId::F_Risultato));
  EXPECT_TRUE(Visible(WindowId::F_Imput));  // under the result window
  EXPECT_EQ(Focused(), Widget(F_Risultato::Cm_EsciRisp));
  EXPECT_EQ(Shown(Widget(F_Risultato::L_Nome)), "Giulia");
  EXPECT_EQ(Shown(Widget(F_Risultato::T_Giuste)), "1");
  EXPECT_EQ(Shown(Widget(F_Risultato::T_Totali)), "2");
  // One right answer out of two gives the mark 5.
  EXPECT_EQ(Shown(Widget(F_Risultato::T_Voto)), "5");
  EXPECT_EQ(Shown(Widget(F_Risultato::T_Incitamento)), "Puoi fare di meglio !");

  // A single Enter on the result window's button closes that window and the question window
  // beneath it.
  Press(Qt::Key_Return);
  EXPECT_FALSE(Visible(WindowId::F_Risultato));
  EXPECT_FALSE(Visible(WindowId::F_Imput));
  ASSERT_TRUE(WaitActive(WindowId::F_Principale));
  // The main window takes input again: the next quiz starts from the keyboard.
  platform.randoms = {0.0f, 0.0f};
  Press(Qt::Key_Return);
  ASSERT_TRUE(WaitActive(WindowId::F_Imput));
  EXPECT_EQ(Question(), "1 + 1");
  // The result window is hidden here, but its widgets still follow the model, which shows that the
  // new quiz began its count at 0.
  EXPECT_EQ(Shown(Widget(F_Risultato::T_Giuste)), "0");
  EXPECT_TRUE(platform.boxes.empty());
}

struct EnterCase {
  // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
  // or underscores.
  const char* name;
  ControlId control;
};
class EnterInTheMainWindow : public GuiProgram, public ::testing::WithParamInterface<EnterCase> {};

// Enter must start the quiz wherever the focus is in the main window. One seeding shows that the
// key press was acted on once and not also by a second handler.
TEST_P(EnterInTheMainWindow, StartsAQuiz) {
  FocusOn(GetParam().control);
  platform.randoms = {0.5f, 0.3f};
  Press(Qt::Key_Return);
  EXPECT_EQ(platform.seedings, 1);
  ASSERT_TRUE(WaitActive(WindowId::F_Imput));
  EXPECT_EQ(Focused(), Widget(F_Imput::T_valore));
  EXPECT_EQ(Question(), "6 + 4");
}

INSTANTIATE_TEST_SUITE_P(FromEachPlace, EnterInTheMainWindow,
                         ::testing::Values(EnterCase{"NameBox", F_Principale::T_Nome},
                                           EnterCase{"LargestOperandBox",
                                                     F_Principale::T_Difficolta},
                                           EnterCase{"QuestionCountBox", F_Principale::T_Numero},
                                           EnterCase{"OptionButton", F_Principale::O_Addizioni},
                                           EnterCase{"StartButton", F_Principale::Cm_Si}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(Play, TheMainWindowTabsThroughTheOptionGroupAsOneStopAtTheSelectedOption) {
  using namespace F_Principale;
  // The focus is set on the first option, since the arrow keys move the choice from the option
  // that has the focus.
  FocusOn(O_Addizioni);
  Press(Qt::Key_Down);  // the arrows choose within the group
  Press(Qt::Key_Down);
  Press(Qt::Key_Down);
  EXPECT_EQ(Focused(), Widget(O_Divisioni));
  EXPECT_EQ(model.Value(O_Divisioni), -1);
  // The symbol is read from the model because the question window has no widgets before it first
  // shows.
  EXPECT_EQ(model.Caption(F_Imput::T_Simbolo), ":");
  // The round starts at the selected option, goes through the three boxes and the start button,
  // and comes back to Divisioni, not to the first option of the group.
  const ControlId cycle[] = {T_Nome, T_Difficolta, T_Numero, Cm_Si, O_Divisioni, T_Nome};
  for (ControlId next : cycle) {
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), Widget(next)) << Focused()->objectName().toStdString();
  }
  Press(Qt::Key_Backtab);
  EXPECT_EQ(Focused(), Widget(O_Divisioni));
}

// The key is pressed with the focus in a text box. The program must go on, and the main window
// must still be the one that takes input.
TEST_F(Play, EscDoesNothingInTheMainWindow) {
  FocusOn(F_Principale::T_Nome);
  Press(Qt::Key_Escape);
  EXPECT_FALSE(model.Ended());
  EXPECT_TRUE(Visible(WindowId::F_Principale));
  EXPECT_EQ(model.InputWindow(), WindowId::F_Principale);
}

// Starts each test inside a quiz of two questions, with 6 + 4 asked and the question window
// active. The tests script further random numbers themselves if they go on to a second question.
class QuestionWindow : public GuiProgram {
 protected:
  void SetUp() override {
    GuiProgram::SetUp();
    // Sets the number of questions through the model, without keys, so the focus in the main
    // window stays where it was.
    model.PlayerType(F_Principale::T_Numero, "2");
    platform.randoms = {0.5f, 0.3f};
    Press(Qt::Key_Return);
    ASSERT_TRUE(WaitActive(WindowId::F_Imput));
  }
};

TEST_F(QuestionWindow, EscLeavesTheQuizKeepingWhatWasTyped) {
  Type("7");
  Press(Qt::Key_Escape);
  EXPECT_FALSE(Visible(WindowId::F_Imput));
  // Leaving early gives no result, so the result window is not built.
  EXPECT_EQ(view.Window(WindowId::F_Risultato), nullptr);
  ASSERT_TRUE(WaitActive(WindowId::F_Principale));
  platform.randoms = {0.5f, 0.3f};
  Press(Qt::Key_Return);
  ASSERT_TRUE(WaitActive(WindowId::F_Imput));
  // The 7 was never judged, so it is still in the box when the next quiz opens.
  EXPECT_EQ(Box(F_Imput::T_valore)->text(), "7");
  EXPECT_EQ(Focused(), Widget(F_Imput::T_valore));
}

// The question window's keys: from a start focus, with "10" typed (the
// right answer to 6 + 4), one key and what it does.
struct QuestionKeyCase {
  // The last part of the test's name, unique among the rows.
  const char* name;
  ControlId focus;
  Qt::Key key;
  bool stays;         // the window is still up afterwards
  // Serves for the right answers as well: the typed 10 is correct, so both counts are 0 before
  // judging and 1 after it.
  const char* asked;  // the questions counted afterwards
  // Empty for the keys that close the window, as there is then no control in it to look at.
  std::optional<ControlId> focusAfter;
};
class QuestionWindowKeys : public QuestionWindow,
                           public ::testing::WithParamInterface<QuestionKeyCase> {};

TEST_P(QuestionWindowKeys, DoWhatTheyShould) {
  const QuestionKeyCase& c = GetParam();
  // The answer is typed before the focus moves, because keys go to whichever widget has the focus.
  Type("10");
  FocusOn(c.focus);
  // These numbers make the next question and are used only by the keys that have the answer
  // judged.
  platform.randoms = {0.2f, 0.75f};
  Press(c.key);
  EXPECT_EQ(Visible(WindowId::F_Imput), c.stays);
  EXPECT_EQ(model.Caption(F_Risultato::T_Totali), c.asked);
  EXPECT_EQ(model.Caption(F_Risultato::T_Giuste), c.asked) << "a judged answer is right";
  if (c.focusAfter) {
    EXPECT_EQ(Focused(), Widget(*c.focusAfter));
  }
}

using F_Imput::Cm_Annulla;
using F_Imput::Cm_Ok;
using F_Imput::T_valore;
INSTANTIATE_TEST_SUITE_P(
    Keys, QuestionWindowKeys,
    ::testing::Values(
        // Tab goes round the answer box, OK and the leave button.
        QuestionKeyCase{"TabFromTheAnswerBox", T_valore, Qt::Key_Tab, true, "0", Cm_Ok},
        QuestionKeyCase{"TabFromOk", Cm_Ok, Qt::Key_Tab, true, "0", Cm_Annulla},
        QuestionKeyCase{"TabFromLeave", Cm_Annulla, Qt::Key_Tab, true, "0", T_valore},
        QuestionKeyCase{"BacktabFromTheAnswerBox", T_valore, Qt::Key_Backtab, true, "0",
                        Cm_Annulla},
        // Enter presses the focused button, else OK; the focus comes back to
        // the answer box after a judged answer.
        QuestionKeyCase{"EnterInTheAnswerBox", T_valore, Qt::Key_Return, true, "1", T_valore},
        QuestionKeyCase{"KeypadEnterInTheAnswerBox", T_valore, Qt::Key_Enter, true, "1", T_valore},
        QuestionKeyCase{"EnterOnOk", Cm_Ok, Qt::Key_Return, true, "1", T_valore},
        QuestionKeyCase{"EnterOnLeave", Cm_Annulla, Qt::Key_Return, false, "0", std::nullopt},
        // Esc presses the leave button wherever the focus is.
        QuestionKeyCase{"EscInTheAnswerBox", T_valore, Qt::Key_Escape, false, "0", std::nullopt},
        QuestionKeyCase{"EscOnOk", Cm_Ok, Qt::Key_Escape, false, "0", std::nullopt}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(QuestionWindow, EnterOnTheLeaveButtonAfterAJudgedAnswerKeepsTheCount) {
  platform.randoms = {0.2f, 0.75f};
  Type("10");
  Press(Qt::Key_Return);
  ASSERT_EQ(model.Caption(F_Risultato::T_Giuste), "1");
  // After a judged answer the focus is back in the answer box, so two Tabs lead over OK to the
  // leave button.
  Press(Qt::Key_Tab);
  Press(Qt::Key_Tab);
  ASSERT_EQ(Focused(), Widget(F_Imput::Cm_Annulla));
  Press(Qt::Key_Return);  // the focused leave button takes Enter
  EXPECT_FALSE(Visible(WindowId::F_Imput));
  // Enter on the leave button must not press OK as well: that would judge the empty box and could
  // raise a message or the count.
  EXPECT_EQ(model.Caption(F_Risultato::T_Totali), "1");
}

// The word is no number, so the player gets a message and the same question again, with the focus
// ready for a new try.
TEST_F(QuestionWindow, AnAnswerThatIsNotANumberShowsTheBoxAndKeepsTheQuestion) {
  Type("dieci");
  Press(Qt::Key_Return);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, language::kAnswerMessage);
  EXPECT_EQ(platform.boxes[0].buttons, Buttons::Ok);
  EXPECT_EQ(platform.boxes[0].title, "Contabrio");
  EXPECT_TRUE(Visible(WindowId::F_Imput));
  EXPECT_EQ(Question(), "6 + 4");
  EXPECT_EQ(Focused(), Widget(F_Imput::T_valore));
}

TEST_F(QuestionWindow, TheMainWindowTakesNoInputWhileItShows) {
  view::FormWindow& main = Window(WindowId::F_Principale);
  EXPECT_EQ(QApplication::activeModalWidget(), view.Window(WindowId::F_Imput));
  // Press would send the key to the window that has the keyboard, so the key and the click are
  // aimed at the main window directly to see that the modal window keeps them out.
  QTest::keyClick(main.windowHandle(), Qt::Key_F1);
  QTest::mouseClick(Widget(F_Principale::Cm_Si), Qt::LeftButton);
  EXPECT_EQ(view.Window(WindowId::F_Istruzioni), nullptr);
  // The one seeding comes from the set-up. A second would mean that the blocked click had started
  // another quiz.
  EXPECT_EQ(platform.seedings, 1);
  main.close();  // refused while the quiz runs
  EXPECT_FALSE(model.Ended());
  EXPECT_TRUE(main.isVisible());
}

TEST_F(QuestionWindow, TheResultWindowComesOverItAndItsOkClosesBoth) {
  platform.randoms = {0.2f, 0.75f};
  Type("10");
  Press(Qt::Key_Return);
  Type("11");
  Press(Qt::Key_Return);
  ASSERT_TRUE(WaitActive(WindowId::F_Risultato));
  view::FormWindow& result = Window(WindowId::F_Risultato);
  EXPECT_EQ(QApplication::activeModalWidget(), &result);
  // Esc would leave the quiz if the question window took input. Both windows staying up shows that
  // the result window blocks the one beneath it.
  QTest::keyClick(Window(WindowId::F_Imput).windowHandle(), Qt::Key_Escape);
  EXPECT_TRUE(Visible(WindowId::F_Imput));
  EXPECT_TRUE(Visible(WindowId::F_Risultato));

  // It cannot be moved: it goes back to its place.
  const QPoint place = result.pos();
  result.move(place + QPoint(40, 30));
  // Moving a window and putting it back go through window system events, so these get a moment to
  // run before the position is read.
  QTest::qWait(50);
  EXPECT_EQ(result.pos(), place);

  QTest::mouseClick(Widget(F_Risultato::Cm_EsciRisp), Qt::LeftButton);
  EXPECT_FALSE(Visible(WindowId::F_Risultato));
  EXPECT_FALSE(Visible(WindowId::F_Imput));
  // With both windows closed no modal window may be left over, or the main window would stay
  // blocked.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(WaitActive(WindowId::F_Principale));
}

TEST_F(Play, TheOverflowPromptAnsweredNoKeepsTheQuestionAndYesEndsTheProgram) {
  using namespace F_Principale;
  FocusOn(O_Addizioni);
  Press(Qt::Key_Down);
  Press(Qt::Key_Down);  // Moltiplicazioni
  FocusOn(T_Difficolta);
  Box(T_Difficolta)->selectAll();
  // Five nines are the largest number the box can hold, as it takes no sixth character.
  Type("99999");
  platform.randoms = {kAlmostOne, kAlmostOne};
  Press(Qt::Key_Return);
  ASSERT_TRUE(WaitActive(WindowId::F_Imput));
  // The product is 10,000,000,000, far beyond the 2,147,483,647 a signed 32-bit integer can hold.
  EXPECT_EQ(Question(), "100000 X 100000");

  // The reply has to be scripted before Enter, because the prompt is answered while the key press
  // is still being handled.
  platform.answers = {Answer::No};
  Type("0");
  Press(Qt::Key_Return);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, language::kOverflowMessage);
  EXPECT_EQ(platform.boxes[0].buttons, Buttons::YesNo);
  EXPECT_EQ(platform.boxes[0].title, "Chiudo il programma?");
  EXPECT_FALSE(model.Ended());
  EXPECT_TRUE(Visible(WindowId::F_Imput));
  EXPECT_EQ(Box(F_Imput::T_valore)->text(), "0");

  platform.answers = {Answer::Yes};
  // The refused prompt left the 0 in the box, so Enter alone submits the same answer and brings
  // the prompt up again.
  Press(Qt::Key_Return);
  EXPECT_TRUE(model.Ended());
  EXPECT_EQ(platform.endings, 1);
  for (WindowId id : {WindowId::F_Principale, WindowId::F_Imput}) EXPECT_FALSE(Visible(id));
  EXPECT_EQ(view.Window(WindowId::F_Risultato), nullptr);
}

TEST_F(Play, CtrlCEndsTheProgramAndCopiesNothingWhileTextIsSelected) {
  QGuiApplication::clipboard()->setText("untouched");
  FocusOn(F_Principale::T_Nome);
  Type("Giulia");
  Box(F_Principale::T_Nome)->selectAll();
  // Without a selection the clipboard would stay unchanged in any case and the check on it below
  // would prove nothing.
  ASSERT_TRUE(Box(F_Principale::T_Nome)->hasSelectedText());
  // A text box takes Ctrl+C for copying on its own, so the program's shortcut has to come before
  // the box's.
  Press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(model.Ended());
  EXPECT_EQ(platform.endings, 1);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "untouched");
  EXPECT_FALSE(Visible(WindowId::F_Principale));
}

// With no quiz running the close goes through and ends the program exactly once.
TEST_F(Play, ClosingTheMainWindowEndsTheProgram) {
  Window(WindowId::F_Principale).close();
  EXPECT_TRUE(model.Ended());
  EXPECT_EQ(platform.endings, 1);
  EXPECT_FALSE(Visible(WindowId::F_Principale));
}

TEST_F(Play, TheMenuOpensWithItsAccessKeyAndItsItemsWithTheirs) {
  Press(Qt::Key_P, Qt::AltModifier);
  QMenu* menu = view.Menu(F_Principale::Cm_Principale);
  ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
  // The key goes to the open menu itself and not through Press, which sends keys to the window
  // that has the keyboard.
  QTest::keyClick(menu, Qt::Key_I);  // &Istruzioni
  ASSERT_TRUE(WaitActive(WindowId::F_Istruzioni));
  EXPECT_EQ(Shown(Widget(F_Istruzioni::T_Istruzioni)), "Informazioni");
}

TEST_F(Play, F1OpensTheInstructionsFromATextBoxAndOnlyEnterClosesThem) {
  FocusOn(F_Principale::T_Difficolta);
  // The shortcut must work although a text box has the focus and sees the key as well.
  Press(Qt::Key_F1);
  ASSERT_TRUE(WaitActive(WindowId::F_Istruzioni));
  EXPECT_EQ(QApplication::activeModalWidget(), view.Window(WindowId::F_Istruzioni));
  EXPECT_EQ(Focused(), Widget(F_Istruzioni::C_ChiudiIstr));
  EXPECT_EQ(Shown(Widget(F_Istruzioni::T_Istruzioni)), "Informazioni");
  EXPECT_EQ(Window(WindowId::F_Istruzioni).windowTitle(), "Brevi istruzioni");
  // The window has a single button and Esc does not press it; Enter does.
  Press(Qt::Key_Escape);
  EXPECT_TRUE(Visible(WindowId::F_Istruzioni));
  Press(Qt::Key_Return);
  EXPECT_FALSE(Visible(WindowId::F_Istruzioni));
  ASSERT_TRUE(WaitActive(WindowId::F_Principale));
  // Closing the window gives the focus back to the box the player came from, not to the first
  // control.
  EXPECT_EQ(Focused(), Widget(F_Principale::T_Difficolta));

  // The window was built in Italian and is now hidden, so its next showing must bring the new
  // language in both its text and its title.
  view.Action(F_Principale::C_Lingua)->trigger();
  Press(Qt::Key_F1);
  ASSERT_TRUE(WaitActive(WindowId::F_Istruzioni));
  EXPECT_EQ(Shown(Widget(F_Istruzioni::T_Istruzioni)), "Information");
  EXPECT_EQ(Window(WindowId::F_Istruzioni).windowTitle(), "Simple information");
}

TEST_F(Play, F2OpensTheAuthorWindowWhichOnlyItsCloseBoxCloses) {
  Press(Qt::Key_F2);
  ASSERT_TRUE(WaitActive(WindowId::F_Informazioni));
  view::FormWindow& author = Window(WindowId::F_Informazioni);
  Press(Qt::Key_Escape);
  Press(Qt::Key_Return);
  EXPECT_TRUE(author.isVisible());

  auto* text = Widget<QTextEdit>(F_Informazioni::Text1);
  EXPECT_TRUE(text->isReadOnly());
  // Reading only does not take away the keyboard: the player can still move through the text and
  // select it.
  EXPECT_TRUE(text->textInteractionFlags() & Qt::TextSelectableByKeyboard);
  // The text is kept as it stood so that the typed letter can be shown to have changed nothing.
  const QString before = text->toPlainText();
  FocusOn(F_Informazioni::Text1);
  Type("x");
  EXPECT_EQ(text->toPlainText(), before);

  QTest::mouseClick(Widget(F_Informazioni::Label2), Qt::LeftButton);
  QTest::mouseClick(Widget(F_Informazioni::Label2), Qt::LeftButton);
  QTest::mouseClick(Widget(F_Informazioni::Label3), Qt::LeftButton);
  QTest::mouseClick(Widget(F_Informazioni::Text1), Qt::LeftButton);
  // Two clicks on Label2 launch the mail command twice and the click on Label3 launches the web
  // command, in that order. The click on the text box adds nothing.
  EXPECT_EQ(platform.launches, (std::vector<std::string>{author::kMailCommand, author::kMailCommand,
                                                         author::kWebCommand}));
  EXPECT_TRUE(author.isVisible());

  author.close();
  EXPECT_FALSE(author.isVisible());
  // Unlike closing the main window, closing this one leaves the program running.
  EXPECT_FALSE(model.Ended());
  ASSERT_TRUE(WaitActive(WindowId::F_Principale));
  Press(Qt::Key_F2);  // and it opens again
  EXPECT_TRUE(WaitActive(WindowId::F_Informazioni));
}

TEST_F(Play, TheLargestOperandBoxRefusesASixthCharacterTypedOrPasted) {
  using namespace F_Principale;
  FocusOn(T_Difficolta);
  // Moves the cursor to the end without selecting, so the digits are added to the 10 in the box:
  // 1, 2 and 3 fit, and the 4 would be the sixth character.
  Box(T_Difficolta)->end(false);
  Type("1234");
  EXPECT_EQ(Box(T_Difficolta)->text(), "10123");
  EXPECT_EQ(model.Text(T_Difficolta), "10123");

  QGuiApplication::clipboard()->setText("987654");
  Box(T_Difficolta)->selectAll();
  // The paste replaces the selected text and is cut to its first five characters, so 987654
  // becomes 98765 and is not refused as a whole.
  Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Box(T_Difficolta)->text(), "98765");
  EXPECT_EQ(model.Text(T_Difficolta), "98765");

  // The other two take any length.
  const QString longName = QString("Giulia ").repeated(60);
  QGuiApplication::clipboard()->setText(longName);
  FocusOn(T_Nome);
  Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(model.Text(T_Nome), longName.toStdString());
  FocusOn(T_Numero);
  Box(T_Numero)->selectAll();
  Type("123456789012");
  // Twelve digits are kept as text here, far more than the other number box would take.
  EXPECT_EQ(model.Text(T_Numero), "123456789012");
}

}  // namespace
}  // namespace contabrio::testing
