// The design tables, the binding table and the small handlers of the windows.

#include <gtest/gtest.h>

#include <set>

#include "frame/author_settings.h"
#include "support/scripted_platform.h"
#include "windows/designs.h"

namespace contabrio {
namespace {

using testing::ProgramFixture;

// Ties the control constants to the design tables. Each window must sit at the position given by
// its WindowId, and each entry of kAllControls must find a control of the same name at its index.
// A control added to a table but not to kAllControls makes the totals differ at the end.
TEST(DesignTables, EveryControlNameSitsAtItsPlaceInItsWindowsTable) {
  const ProgramDesign& program = windows::Program();
  for (int w = 0; w < kWindowCount; ++w)
    EXPECT_EQ(program.windows[w]->id, static_cast<WindowId>(w)) << program.windows[w]->name;
  std::size_t total = 0;
  for (const NamedControl& c : kAllControls) {
    const WindowDesign& window = *program.windows[static_cast<int>(c.id.window)];
    // An ASSERT, not an EXPECT, because the next line indexes the table with this value.
    ASSERT_LT(c.id.index, window.controls.size()) << c.name;
    EXPECT_EQ(window.controls[c.id.index].name, c.name) << window.name;
  }
  for (const WindowDesign* window : program.windows) {
    total += window->controls.size();
    std::set<std::string_view> names;
    for (const ControlDesign& c : window->controls) {
      EXPECT_TRUE(names.insert(c.name).second) << c.name << " twice in " << window->name;
      // A negative parent is skipped. Any other value is an index into the same window's table and
      // must lead to a frame or a menu.
      if (c.parent >= 0) {
        ControlKind parent = window->controls[c.parent].kind;
        EXPECT_TRUE(parent == ControlKind::Frame || parent == ControlKind::Menu) << c.name;
      }
    }
  }
  EXPECT_EQ(total, std::size(kAllControls));
}

TEST(DesignTables, EachBoxIsNamedByLabelsOfItsOwnWindow) {
  for (const WindowDesign* window : windows::Program().windows)
    for (const ControlDesign& c : window->controls) {
      // namedBy holds table indexes of labels in the same window, so moving a control within its
      // table can break these links without changing any name.
      if (c.namedBy.empty()) continue;
      EXPECT_EQ(c.kind, ControlKind::TextBox) << c.name;
      for (std::uint8_t label : c.namedBy) {
        ASSERT_LT(label, window->controls.size()) << c.name;
        EXPECT_EQ(window->controls[label].kind, ControlKind::Label) << c.name;
      }
    }
}

// Reads the model before any quiz has run, so these are the values of the tables themselves.
TEST(DesignTables, TheStateControlsStartWithTheirDesignValues) {
  ProgramFixture p;
  using namespace F_Principale;
  EXPECT_EQ(p.model.Text(T_Nome), "");
  EXPECT_EQ(p.model.Text(T_Numero), "1");
  EXPECT_EQ(p.model.Text(T_Difficolta), "10");
  EXPECT_EQ(p.model.Design(T_Difficolta).maxLength, 5);
  EXPECT_EQ(p.model.Design(T_Numero).maxLength, 0);
  EXPECT_EQ(p.model.Design(T_Nome).maxLength, 0);
  // The selected option reads -1 and the other three read 0, so addition is the operation when the
  // player picks nothing.
  EXPECT_EQ(p.model.Value(O_Addizioni), -1);
  for (ControlId other : {O_Sottrazioni, O_Moltiplicazioni, O_Divisioni})
    EXPECT_EQ(p.model.Value(other), 0);
  EXPECT_EQ(p.Caption(C_Lingua), "Change In English");
  // Has to agree with O_Addizioni being preselected above.
  EXPECT_EQ(p.Caption(F_Imput::T_Simbolo), "+");
  EXPECT_EQ(p.Caption(F_Imput::T_I1), "1000");
  EXPECT_EQ(p.Caption(F_Imput::T_I2), "10000");
  EXPECT_EQ(p.model.Text(F_Imput::T_valore), "");
  for (ControlId counter : {F_Risultato::T_Giuste, F_Risultato::T_Totali, F_Risultato::T_Voto})
    EXPECT_EQ(p.Caption(counter), "0");
  // Three exclamation marks belong to the design caption; the answer fuzzer expects a finished
  // quiz to write the text with one.
  EXPECT_EQ(p.Caption(F_Risultato::T_Incitamento), "Continua cosi !!!");
  EXPECT_EQ(p.Caption(F_Istruzioni::T_Istruzioni), "ISTRUZIONI");
}

// Handler names are derived, not free: a control named Cm_Si needs "Cm_Si_Click", while a binding
// without a control is Form_Activate or Form_Unload. Adding or removing a binding means changing
// the count here too.
TEST(Bindings, NineteenHandlersEachNamedAfterItsControlAndEvent) {
  const ProgramDesign& program = windows::Program();
  EXPECT_EQ(program.bindings.size(), 19u);
  std::set<std::pair<int, int>> sources;
  for (const Binding& b : program.bindings) {
    const WindowDesign& window = *program.windows[static_cast<int>(b.window)];
    std::string expected;
    if (b.control) {
      expected = std::string(window.controls[*b.control].name) + "_Click";
      EXPECT_EQ(b.event, Event::Click);
    } else {
      expected = b.event == Event::Activate ? "Form_Activate" : "Form_Unload";
    }
    EXPECT_EQ(b.name, expected);
    // Unload handlers are stored in their own field, unload; the other events use handler.
    EXPECT_TRUE(b.event == Event::Unload ? b.unload != nullptr : b.handler != nullptr) << b.name;
    // 255 stands for "no control", so a window's Activate and Unload share one key. That repeat is
    // let through by the event test, while two Click bindings on one control fail.
    EXPECT_TRUE(sources.insert({static_cast<int>(b.window), b.control.value_or(255)}).second ||
                b.event != Event::Click)
        << b.name;
  }
}

TEST(AuthorWindow, TextAndCommandLinesAreJoinedFromTheSettings) {
  ProgramFixture p;
  p.model.PlayerClick(F_Principale::Cm_Autore);
  ASSERT_TRUE(p.model.IsShown(WindowId::F_Informazioni));
  // Kept so that the typing attempt further down can be compared with the same text.
  const std::string text = p.model.Text(F_Informazioni::Text1);
  EXPECT_EQ(text, std::string("Autore: ") + author::kName + "\r\nSocietà: " + author::kCompany +
                      "\r\n\r\nPotete scrivermi o visitare\r\nil mio sito. Gli indirizzi "
                      "sono\r\ni seguenti\r\n");
  EXPECT_EQ(p.Caption(F_Informazioni::Label2), author::kEmail);
  EXPECT_EQ(p.Caption(F_Informazioni::Label3), author::kWeb);

  p.model.PlayerClick(F_Informazioni::Label2);
  // The second click on the same label must launch again; the list below therefore holds the mail
  // command twice.
  p.model.PlayerClick(F_Informazioni::Label2);
  p.model.PlayerClick(F_Informazioni::Label3);
  const std::string mail = std::string("start mailto:") + author::kEmail + "?Subject=ContabrioRev1";
  const std::string web = std::string("start ") + author::kWeb;
  // Comparing the whole list checks the order of the commands and that nothing else was launched.
  EXPECT_EQ(p.platform.launches, (std::vector<std::string>{mail, mail, web}));
  EXPECT_TRUE(p.model.IsShown(WindowId::F_Informazioni));

  // The text cannot be changed; Enter and Esc do nothing; the close box closes.
  p.model.PlayerType(F_Informazioni::Text1, "changed");
  EXPECT_EQ(p.model.Text(F_Informazioni::Text1), text);
  p.model.PlayerEnter(WindowId::F_Informazioni);
  p.model.PlayerEscape(WindowId::F_Informazioni);
  EXPECT_TRUE(p.model.IsShown(WindowId::F_Informazioni));
  p.model.PlayerClose(WindowId::F_Informazioni);
  EXPECT_FALSE(p.model.IsShown(WindowId::F_Informazioni));
  EXPECT_EQ(p.model.InputWindow(), WindowId::F_Principale);
}

// Runs the same quiz twice and leaves the result window once by its button and once by closing it;
// both ways must end in the same state.
TEST(ResultWindow, ClosedFromTheWindowManagerItLeavesTheQuizAsItsButtonDoes) {
  for (bool byButton : {true, false}) {
    SCOPED_TRACE(byButton ? "button" : "window manager");
    ProgramFixture p;
    // With a largest operand of 0 each draw gives 0 * 0.5 + 1 = 1, so the question is 1 + 1. The
    // quiz has one question, so a single answer brings up the result window.
    p.StartQuiz("0", "1", {0.5f, 0.5f});
    p.Answer("2");
    ASSERT_TRUE(p.model.IsShown(WindowId::F_Risultato));
    if (byButton)
      p.model.PlayerClick(F_Risultato::Cm_EsciRisp);
    else
      p.model.PlayerClose(WindowId::F_Risultato);
    EXPECT_FALSE(p.model.IsShown(WindowId::F_Risultato));
    // The question window lies under the result window and has to go with it, or the main window
    // would not get the input back.
    EXPECT_FALSE(p.model.IsShown(WindowId::F_Imput));
    EXPECT_EQ(p.model.InputWindow(), WindowId::F_Principale);
    EXPECT_FALSE(p.model.Ended());
  }
}

TEST(InstructionsWindow, EnterClosesItEscDoesNot) {
  ProgramFixture p;
  p.model.PlayerClick(F_Principale::Cm_Istruzioni);
  ASSERT_TRUE(p.model.IsShown(WindowId::F_Istruzioni));
  // Esc is tried first because Enter closes the window and would leave nothing to test.
  p.model.PlayerEscape(WindowId::F_Istruzioni);
  EXPECT_TRUE(p.model.IsShown(WindowId::F_Istruzioni));
  p.model.PlayerEnter(WindowId::F_Istruzioni);
  EXPECT_FALSE(p.model.IsShown(WindowId::F_Istruzioni));
  EXPECT_EQ(p.model.InputWindow(), WindowId::F_Principale);
}

TEST(MainWindow, EscDoesNothingAndEnterFromAnyEntryStartsAQuiz) {
  using namespace F_Principale;
  for (ControlId focus : {T_Nome, T_Difficolta, T_Numero, O_Sottrazioni, Cm_Si}) {
    // A fresh program for each entry, since the quiz started by the previous one would still be
    // open.
    ProgramFixture p;
    // Supplies both draws of the first question. With the default largest operand of 10 each is 10
    // * 0.5 + 1 = 6, so the start succeeds.
    p.platform.fallback = [] { return 0.5f; };
    p.model.PlayerEscape(WindowId::F_Principale);
    EXPECT_FALSE(p.model.Ended());
    // The option button is reached by selecting it, which also changes the operation: the quiz
    // then starts as a subtraction.
    if (focus == O_Sottrazioni)
      p.model.PlayerSelect(focus);
    else
      p.model.PlayerFocus(focus);
    p.model.PlayerEnter(WindowId::F_Principale);
    EXPECT_TRUE(p.model.IsShown(WindowId::F_Imput)) << p.model.Design(focus).name;
  }
}

TEST(MainWindow, CloseEntryAndClosingTheWindowEndTheProgram) {
  ProgramFixture byMenu;
  byMenu.model.PlayerClick(F_Principale::Cm_Chiudi);
  EXPECT_TRUE(byMenu.model.Ended());
  // Exactly one ending: the way out must not report the end of the program a second time.
  EXPECT_EQ(byMenu.platform.endings, 1);

  // Needs its own program, because the first one has already ended.
  ProgramFixture byClosing;
  byClosing.model.PlayerClose(WindowId::F_Principale);
  EXPECT_TRUE(byClosing.model.Ended());
  EXPECT_FALSE(byClosing.model.IsShown(WindowId::F_Principale));
  EXPECT_EQ(byClosing.platform.endings, 1);
}

}  // namespace
}  // namespace contabrio
