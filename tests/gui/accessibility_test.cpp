// SPDX-License-Identifier: GPL-3.0-or-later
// The windows as a screen reader finds them through Qt's accessibility
// interface: what each window is, its name and modal state, its children in
// reading order, the result read as a person reads it; and the focus as a
// child sees it on the windows' colours.

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>

#include "gui_fixture.h"
#include "windows/qt/accessibility.h"

namespace contabrio::testing {
namespace {

using Accessibility = GuiProgram;

// Gives null for an object without an accessible interface, so a caller that uses the result
// straight away relies on the object having one. Qt keeps the interfaces in its own cache and
// frees them with their objects; nobody here deletes one.
QAccessibleInterface* Interface(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

TEST_F(Accessibility, EachWindowIsAFrameOrADialogNamedByItsCaptionAndModalWhileShownModally) {
  struct Case {
    WindowId id;
    QAccessible::Role role;
    QString italian, english;
    bool modal;
  };
  const Case cases[] = {
      {WindowId::F_Principale, QAccessible::Window, "Contabrio le 4 operazioni!",
       "Contabrio le 4 operazioni!", false},
      {WindowId::F_Imput, QAccessible::Dialog, "Forza, cerca di rispondere correttamente!",
       "Give the right answer!", true},
      {WindowId::F_Risultato, QAccessible::Dialog, "Risultato", "Risultato", true},
      {WindowId::F_Istruzioni, QAccessible::Dialog, "Brevi istruzioni", "Simple information", true},
      {WindowId::F_Informazioni, QAccessible::Dialog, "Informazioni sull'autore",
       "Informazioni sull'autore", true},
  };
  // Italian has to come first: the language item is triggered once, at the start of the second
  // pass, and the display stays English from there to the end of the test.
  for (bool english : {false, true}) {
    if (english) view.Action(F_Principale::C_Lingua)->trigger();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(model.Design(c.id).name) + (english ? ", English" : ", Italian"));
      // The main window is already up, so it is neither shown nor hidden here.
      if (c.id != WindowId::F_Principale) model.Show(c.id);  // labels it in the language
      QAccessibleInterface* window = Interface(&Window(c.id));
      ASSERT_NE(window, nullptr);
      EXPECT_EQ(window->role(), c.role);
      EXPECT_EQ(window->text(QAccessible::Name), english ? c.english : c.italian);
      EXPECT_EQ(window->state().modal, c.modal);
      EXPECT_FALSE(window->state().invisible);
      // Closed again before the next case, so that each modal dialog is examined alone and can be
      // shown afresh, with new labels, in the second language.
      if (c.id != WindowId::F_Principale) model.Hide(c.id);
    }
  }
}

// The objects of a window's accessible tree, depth first, that are controls,
// the mascot or the menu bar (whose items are the menu's own business).
std::vector<QObject*> ReadingOrder(QAccessibleInterface* node, const std::set<QObject*>& wanted) {
  // Preorder: a node's own object goes in before those of its children. Objects that are not
  // wanted, such as plain containers, are left out of the list but still descended into, so extra
  // nesting does not change the result.
  std::vector<QObject*> order;
  for (int i = 0; i < node->childCount(); ++i) {
    QAccessibleInterface* child = node->child(i);
    if (!child) continue;
    // Checked at each node on the way, whether wanted or not, since a reader also moves upwards
    // and sideways. These are EXPECTs because an ASSERT returns without a value, which a function
    // returning a vector cannot do.
    EXPECT_EQ(child->parent(), node) << "parent and child disagree";
    EXPECT_EQ(node->indexOfChild(child), i);
    if (wanted.count(child->object())) order.push_back(child->object());
    // Stops after the bar itself has been recorded; its items never reach the list.
    if (qobject_cast<QMenuBar*>(child->object())) continue;
    for (QObject* below : ReadingOrder(child, wanted)) order.push_back(below);
  }
  return order;
}

TEST_F(Accessibility, ChildrenComeInReadingOrderWithTheBoxesLabelsAndTheOptionsInANamedGroup) {
  for (int w = 0; w < kWindowCount; ++w) {
    const auto id = static_cast<WindowId>(w);
    const WindowDesign& design = model.Design(id);
    SCOPED_TRACE(std::string(design.name));
    model.Caption(id);
    view::FormWindow& window = view.Build(id);

    // The menu bar, the mascot, then every control as the design lists them,
    // from the top down.
    std::vector<QObject*> expected;
    if (QMenuBar* menu = window.findChild<QMenuBar*>()) expected.push_back(menu);
    if (design.mascot) expected.push_back(view.Picture());
    // The position in the design is also the second half of a ControlId, so the loop index leads
    // directly to the widget.
    for (std::uint8_t i = 0; i < design.controls.size(); ++i) {
      const ControlKind kind = design.controls[i].kind;
      // Menus and their items are skipped because the menu bar already stands for them at the head
      // of the list.
      if (kind != ControlKind::Menu && kind != ControlKind::MenuItem)
        expected.push_back(view.Widget({id, i}));
    }
    const std::set<QObject*> wanted(expected.begin(), expected.end());
    // Comparing whole vectors catches a control that is missing, one that is met twice and one
    // that is out of place; the set only decides what is recorded.
    EXPECT_EQ(ReadingOrder(Interface(&window), wanted), expected);

    // Drawn in the same order, each over the ones before it: a text box lies
    // over the label it stands in.
    for (std::uint8_t box = 0; box < design.controls.size(); ++box) {
      if (design.controls[box].kind != ControlKind::TextBox) continue;
      QWidget* boxWidget = view.Widget({id, box});
      for (std::uint8_t label = 0; label < design.controls.size(); ++label) {
        QWidget* labelWidget = view.Widget({id, label});
        // Geometry is relative to the parent, and stacking is decided among siblings, so a pair
        // with different parents cannot be compared. Pairs that do not touch may be stacked either
        // way.
        if (design.controls[label].kind != ControlKind::Label ||
            labelWidget->parentWidget() != boxWidget->parentWidget() ||
            !labelWidget->geometry().intersects(boxWidget->geometry()))
          continue;
        // Qt paints sibling widgets in the order of their parent's child list, so the higher index
        // is the one on top.
        const QObjectList& stack = boxWidget->parentWidget()->children();
        EXPECT_GT(stack.indexOf(boxWidget), stack.indexOf(labelWidget))
            << design.controls[box].name << " under " << design.controls[label].name;
      }
    }
  }

  // The labels that name a box are known as its labels; the answer box,
  // named by the whole question, has none, while its labels still label it
  // (a reader reads them once more on their own otherwise).
  for (ControlId box : {F_Principale::T_Nome, F_Principale::T_Difficolta, F_Principale::T_Numero,
                        F_Imput::T_valore}) {
    SCOPED_TRACE(std::string(model.Design(box).name));
    std::vector<QObject*> labels, expected, labelled;
    // The two relations run in opposite directions: asked of the box, Label gives the objects that
    // label it; asked of a label, Labelled gives the objects it labels.
    for (const auto& [label, relation] : Interface(Widget(box))->relations(QAccessible::Label))
      labels.push_back(label->object());
    for (std::uint8_t label : model.Design(box).namedBy) {
      expected.push_back(Widget({box.window, label}));
      for (const auto& [target, relation] :
           Interface(Widget({box.window, label}))->relations(QAccessible::Labelled))
        labelled.push_back(target->object());
    }
    EXPECT_EQ(labels, box == F_Imput::T_valore ? std::vector<QObject*>{} : expected);
    // One entry for each naming label, all of them the box: with two labels the list must be {box,
    // box}. A label that also pointed at something else would make it longer.
    EXPECT_EQ(labelled, std::vector<QObject*>(expected.size(), Widget(box)));
    // Without this, a box with an empty namedBy would pass both comparisons above with empty
    // lists.
    EXPECT_FALSE(expected.empty());
  }

  // Named by its caption, which it does not show, in either language.
  for (bool english : {false, true}) {
    if (english) view.Action(F_Principale::C_Lingua)->trigger();
    QAccessibleInterface* group = Interface(Widget(F_Principale::Frame1));
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    EXPECT_EQ(group->text(QAccessible::Name),
              english ? "Kind of operations" : "Tipo di operazioni");
    // The four options are children of the group itself and not of the window; one of them is then
    // followed back up to the group.
    EXPECT_EQ(group->childCount(), 4);
    EXPECT_EQ(Interface(Widget(F_Principale::O_Divisioni))->parent()->object(),
              Widget(F_Principale::Frame1));
  }
}

// Counts the times a widget is shown.
struct ShowCounter : QObject {
  int shown = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    // The comparison adds 1 for a Show event and 0 for anything else. Returning false lets the
    // event go on to the widget, which behaves as if nobody were counting.
    shown += event->type() == QEvent::Show;
    return false;
  }
};

TEST_F(Accessibility, TheResultWindowReadsAsAPersonReadsItInTheDisplayLanguage) {
  using namespace F_Principale;
  struct Case {
    bool english;
    QString description;
    QStringList children;
  };
  // The description is not the labels joined together. With 1 right answer it says "1 domanda"
  // where the label keeps the plural "domande su", it drops the space before the exclamation mark,
  // and in English it says "Mark five" where the child reads "5".
  const Case cases[] = {
      {false,
       "Giulia, hai risposto correttamente a 1 domanda su 2. Voto 5. Puoi fare di meglio!",
       {"Giulia", "Hai risposto correttamente a", "1", "domande su", "2", "Voto", "5",
        "Puoi fare di meglio !", "OK"}},
      {true,
       "Giulia, you answered in the right way to 1 question of 2. Mark five. You can do better!",
       {"Giulia", "You answered in the right way to", "1", "questions of", "2", "Mark", "5",
        "You can do better!", "OK"}},
  };
  auto* announcement = Window(WindowId::F_Principale).findChild<view::Announcement*>();
  ASSERT_NE(announcement, nullptr);
  ShowCounter counter;
  // Qt drops a filter when the filter object is destroyed, so the local counter needs no removal
  // at the end of the test.
  announcement->installEventFilter(&counter);
  FocusOn(T_Nome);
  Type("Giulia");
  FocusOn(T_Numero);
  // Selected first, so that the typed 2 replaces the number in the box and is not added to it. It
  // makes each quiz two questions long.
  Box(T_Numero)->selectAll();
  Type("2");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.english ? "English" : "Italian");
    if (c.english) view.Action(C_Lingua)->trigger();
    // Refilled for each quiz, two numbers to a question, so that both languages get the same sums
    // and the same score.
    platform.randoms = {0.5f, 0.3f, 0.2f, 0.75f};  // 6 + 4, then 3 + 8
    FocusOn(Cm_Si);
    Press(Qt::Key_Return);
    ASSERT_TRUE(WaitActive(WindowId::F_Imput));
    // 6 + 4 is 10, so this answer is right; the 12 that follows is wrong, as 3 + 8 is 11. That
    // gives the 1 out of 2 and the mark 5 of the expected texts.
    Type("10");
    Press(Qt::Key_Return);
    Type("12");
    Press(Qt::Key_Return);
    ASSERT_TRUE(WaitActive(WindowId::F_Risultato));

    QAccessibleInterface* result = Interface(&Window(WindowId::F_Risultato));
    EXPECT_EQ(result->role(), QAccessible::Dialog);
    EXPECT_EQ(result->text(QAccessible::Name), "Risultato");
    // Said with the button that has the focus, as the window shows and
    // where the player asks where the focus is; the window's own would be
    // said once more as it shows.
    ASSERT_EQ(Focused(), Widget(F_Risultato::Cm_EsciRisp));
    EXPECT_EQ(Interface(Focused())->text(QAccessible::Description), c.description);
    EXPECT_EQ(result->text(QAccessible::Description), "");
    // Tab and Shift+Tab have nowhere else to go: each says it again.
    for (Qt::KeyboardModifiers shift : {Qt::NoModifier, Qt::ShiftModifier}) {
      // Taken before each key and compared after it, because the counter runs on through both
      // quizzes and is never reset here.
      const int before = counter.shown;
      Press(Qt::Key_Tab, shift);
      EXPECT_EQ(Focused(), Widget(F_Risultato::Cm_EsciRisp));
      EXPECT_EQ(counter.shown, before + 1);
      EXPECT_EQ(Interface(announcement)->text(QAccessible::Name), c.description);
    }
    QStringList children;
    // The controls hang one level down, under the window's first child, so the names are collected
    // from there and not from the window.
    QAccessibleInterface* client = result->child(0);
    ASSERT_NE(client, nullptr);
    for (int i = 0; i < client->childCount(); ++i) {
      QAccessibleInterface* child = client->child(i);
      children << child->text(QAccessible::Name);
      // Each label is in a relation with the window that says it, or a
      // reader reads it once more on its own.
      if (child->role() == QAccessible::StaticText) {
        // Exactly one relation, and its target is the window. The front is looked at only when the
        // list is not empty, so a missing relation is reported as a failure and does not crash the
        // test.
        const auto related = child->relations(QAccessible::Labelled);
        EXPECT_EQ(related.size(), 1) << child->text(QAccessible::Name).toStdString();
        if (!related.empty()) {
          EXPECT_EQ(related.front().first->object(), result->object());
        }
      }
    }
    EXPECT_EQ(children, c.children);
    // The question window says nothing more than its answer box's name.
    EXPECT_EQ(Interface(&Window(WindowId::F_Imput))->text(QAccessible::Description), "");

    // Return presses the focused button and closes the result; the next language can start its
    // quiz only once the main window is active again.
    Press(Qt::Key_Return);
    ASSERT_TRUE(WaitActive(WindowId::F_Principale));
  }
}

TEST_F(Accessibility, SpokenNamesAndDescriptionsAreInTheDisplayLanguage) {
  struct Case {
    ControlId control;
    QAccessible::Text text;
    QString italian, english;
  };
  const Case cases[] = {
      {F_Principale::Frame1, QAccessible::Name, "Tipo di operazioni", "Kind of operations"},
      {F_Principale::Frame1, QAccessible::Description, "Scegli quale vuoi fare",
       "Choose which you want to do"},
      {F_Principale::Cm_Si, QAccessible::Description, "Forza, cominciamo!",
       "Come on, let's start!"},
      {F_Principale::L_Saluto, QAccessible::Description, "Ciao!", "Hi!"},
      {F_Principale::L_Numero, QAccessible::Name, "Voglio fare operazioni", "I want questions"},
      {F_Principale::L_Tipo, QAccessible::Name, "Vorrei fare queste operazioni",
       "I want to do some"},
      // A reader says the name before the text's line, "Autore: ...".
      {F_Informazioni::Text1, QAccessible::Name, "", ""},
      {F_Istruzioni::T_Istruzioni, QAccessible::Name, "Informazioni", "Information"},
  };
  for (bool english : {false, true}) {
    if (english) view.Action(F_Principale::C_Lingua)->trigger();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(model.Design(c.control).name) +
                   (english ? ", English" : ", Italian"));
      // A dialog is shown anew in each language before its texts are read; the main window's
      // controls must follow the language switch without being shown again.
      if (c.control.window != WindowId::F_Principale) model.Show(c.control.window);
      EXPECT_EQ(Interface(Widget(c.control))->text(c.text), english ? c.english : c.italian);
      if (c.control.window != WindowId::F_Principale) model.Hide(c.control.window);
    }
  }
}

TEST_F(Accessibility, TheGreetingIsTheFirstFocusedControlsDescriptionUntilTheFocusLeavesIt) {
  // Read before anything moves the focus, because the greeting belongs to whichever control has it
  // at the start and is gone after the first move.
  QWidget* first = Focused();
  ASSERT_NE(first, nullptr);
  const QString greeting = Interface(first)->text(QAccessible::Description);
  EXPECT_TRUE(greeting.startsWith("Ciao Amico, io sono Pindolo!")) << greeting.toStdString();
  EXPECT_FALSE(greeting.contains(':')) << greeting.toStdString();
  FocusOn(F_Principale::T_Nome);
  EXPECT_NE(Interface(first)->text(QAccessible::Description), greeting);
  // Coming back with Tab must not bring the greeting back: it is heard once, not at every return
  // to the control.
  first->setFocus(Qt::TabFocusReason);
  EXPECT_NE(Interface(first)->text(QAccessible::Description), greeting);
}

TEST_F(Accessibility, EachLaterQuestionIsAnnouncedOnceAndTheFirstByTheBoxAlone) {
  using namespace F_Principale;
  FocusOn(T_Numero);
  Box(T_Numero)->selectAll();
  // Three questions: the first tests the silence, the second and third the announcements, and the
  // third stays open for the wrong entry.
  Type("3");
  auto* announcement = Window(WindowId::F_Principale).findChild<view::Announcement*>();
  ASSERT_NE(announcement, nullptr);
  ShowCounter counter;
  announcement->installEventFilter(&counter);
  for (bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "Italian");
    if (english) view.Action(C_Lingua)->trigger();
    // 6 + 4, 3 + 8, and 3 + 8 again: the same question twice is news too.
    platform.randoms = {0.5f, 0.3f, 0.2f, 0.75f, 0.2f, 0.75f};
    FocusOn(Cm_Si);
    // Set back to zero after the language switch and the focus move, so that the check for the
    // first question sees only what starting the quiz has shown.
    counter.shown = 0;
    Press(Qt::Key_Return);
    ASSERT_TRUE(WaitActive(WindowId::F_Imput));
    // Delivers the events still waiting in the queue, so that a late announcement is counted here
    // and not missed.
    QCoreApplication::processEvents();
    EXPECT_EQ(Interface(Widget(F_Imput::T_valore))->text(QAccessible::Name),
              english ? "How much is 6 plus 4?" : "Quanto fa 6 più 4?");
    EXPECT_EQ(counter.shown, 0) << "the first question is heard with the box";

    for (const char* next : {english ? "How much is 3 plus 8?" : "Quanto fa 3 più 8?",
                             english ? "How much is 3 plus 8?" : "Quanto fa 3 più 8?"}) {
      const int before = counter.shown;
      // Wrong for both questions, 6 + 4 being 10 and 3 + 8 being 11, yet the quiz moves on: the
      // announcement depends on a new question and not on a right answer.
      Type("1");
      Press(Qt::Key_Return);
      QCoreApplication::processEvents();
      EXPECT_EQ(counter.shown, before + 1) << next;
      QAccessibleInterface* said = Interface(announcement);
      EXPECT_EQ(said->role(), QAccessible::Notification);
      EXPECT_EQ(said->text(QAccessible::Name), next);
      EXPECT_FALSE(said->state().invisible);
      EXPECT_EQ(Interface(Widget(F_Imput::T_valore))->text(QAccessible::Name), next);
      // It takes neither the focus nor the space of anything shown.
      EXPECT_EQ(Focused(), Widget(F_Imput::T_valore));
      // An area of at most one pixel: the widget really is shown, as a reader needs, but covers
      // next to nothing.
      EXPECT_LE(announcement->width() * announcement->height(), 1);
    }
    // A wrong entry says its message; the question stays and is not announced.
    const int before = counter.shown;
    Type("x");
    Press(Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.shown, before);
    // Whatever the refused entry left in the box is selected, so that 4 replaces it. As the answer
    // to the third question of three, it ends the quiz.
    Box(F_Imput::T_valore)->selectAll();
    Type("4");
    Press(Qt::Key_Return);
    ASSERT_TRUE(WaitActive(WindowId::F_Risultato));
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.shown, before) << "the end of the quiz is the result's to say";
    Press(Qt::Key_Return);
    ASSERT_TRUE(WaitActive(WindowId::F_Principale));
  }
}

// A reader says a menu item's shortcut from the third part of its key
// binding ("<access key>;<path>;<shortcut>").
TEST_F(Accessibility, MenuItemsAreReadWithTheirRoleAndKeys) {
  using namespace F_Principale;
  struct Case {
    ControlId item;
    QString italian, english, keys;
  };
  // In menu order, since the loop pairs row i with child i. The language item names the language
  // it switches to, so its English text stands in the Italian column and the other way round.
  const Case cases[] = {
      {C_Lingua, "Change In English", "Cambia Lingua", ""},
      {Cm_Autore, "Autore", "Autore", ";;F2"},
      {Cm_Istruzioni, "Istruzioni", "Istruzioni", ";;F1"},
      {Cm_Chiudi, "Chiudi", "Chiudi", ";;Ctrl+C"},
  };
  for (bool english : {false, true}) {
    if (english) view.Action(C_Lingua)->trigger();
    QAccessibleInterface* menu = Interface(view.Menu(Cm_Principale));
    ASSERT_NE(menu, nullptr);
    // An ASSERT, because the loop below takes exactly four children and four rows.
    ASSERT_EQ(menu->childCount(), 4);
    for (int i = 0; i < 4; ++i) {
      const Case& c = cases[i];
      SCOPED_TRACE(std::string(model.Design(c.item).name) + (english ? ", English" : ", Italian"));
      QAccessibleInterface* item = menu->child(i);
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->object(), view.Action(c.item));
      EXPECT_EQ(item->role(), QAccessible::MenuItem);
      EXPECT_EQ(item->text(QAccessible::Name), english ? c.english : c.italian);
      EXPECT_EQ(item->parent()->object(), view.Menu(Cm_Principale));
      QAccessibleActionInterface* actions = item->actionInterface();
      ASSERT_NE(actions, nullptr);
      const QStringList keys =
          actions->keyBindingsForAction(QAccessibleActionInterface::pressAction());
      // value(0) gives an empty string when the list is empty, so an item without a shortcut
      // passes with no binding at all.
      EXPECT_EQ(keys.value(0), c.keys);
    }
  }
  // Pressed through the reader, an item does what a click does.
  Interface(view.Menu(Cm_Principale))
      ->child(2)
      ->actionInterface()
      ->doAction(QAccessibleActionInterface::pressAction());
  // Child 2 is Cm_Istruzioni, the third row of the table above, so this is the window that has to
  // open.
  EXPECT_TRUE(model.IsShown(WindowId::F_Istruzioni));
}

// A reader walks a text by its attribute runs: wherever it starts, the run
// it is told of holds the whole text, or the last character goes unread.
TEST_F(Accessibility, ATextBoxsAttributeRunCoversItsWholeText) {
  using namespace F_Principale;
  for (const QString& text : {QString("10"), QString("1"), QString("ab"), QString()}) {
    SCOPED_TRACE(text.toStdString());
    Box(T_Difficolta)->setText(text);
    QAccessibleTextInterface* reading = Interface(Widget(T_Difficolta))->textInterface();
    ASSERT_NE(reading, nullptr);
    // The offset just past the last character is included: for "10" the offsets 0, 1 and 2 must
    // all give the run 0 to 2. The empty text is asked once, at 0, and gives 0 to 0.
    for (int offset = 0; offset <= text.size(); ++offset) {
      // Started at -1, which no expected run contains, so a call that leaves them untouched fails.
      int start = -1, end = -1;
      reading->attributes(offset, &start, &end);
      EXPECT_EQ(start, 0) << "at " << offset;
      EXPECT_EQ(end, text.size()) << "at " << offset;
    }
  }
  // The run carries the display language, from which a reader may pick a
  // voice.
  for (bool english : {false, true}) {
    if (english) view.Action(C_Lingua)->trigger();
    int start = -1, end = -1;
    EXPECT_EQ(Interface(Widget(T_Difficolta))->textInterface()->attributes(0, &start, &end),
              english ? "language:en;" : "language:it;");
  }
}

// Every read-only text, whatever a screen reader sends it: no edit and no
// new value changes it, on the screen or in the model; every reading with
// an offset or a point outside the text stays inside it.
TEST_F(Accessibility, EveryReadOnlyTextRefusesAReadersEditsAndSurvivesAnyArguments) {
  constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  // An ordinary word, nothing, a NUL character, half of a surrogate pair and a very long text:
  // each could upset code that handles strings, besides changing the box.
  const QString texts[] = {QStringLiteral("HACKED "), QString(), QString(QChar(0)),
                           QString(QChar(0xD800)), QString(100000, QChar('x'))};
  int found = 0;
  for (int w = 0; w < kWindowCount; ++w) {
    const WindowDesign& design = model.Design(static_cast<WindowId>(w));
    for (std::uint8_t i = 0; i < design.controls.size(); ++i) {
      const ControlDesign& c = design.controls[i];
      if (c.kind != ControlKind::TextBox || !c.has(flag::kReadOnly)) continue;
      const ControlId id{design.id, i};
      SCOPED_TRACE(c.name);
      ++found;
      model.Show(id.window);
      QAccessibleInterface* a = Interface(view.Widget(id));
      ASSERT_NE(a, nullptr);
      EXPECT_TRUE(a->state().readOnly);
      EXPECT_FALSE(a->state().editable);
      QAccessibleTextInterface* reading = a->textInterface();
      ASSERT_NE(reading, nullptr);
      const QString before = a->text(QAccessible::Value);
      const std::string modelBefore = model.Text(id);
      // The text must not be empty, or a deletion that went through would leave nothing to notice.
      ASSERT_FALSE(before.isEmpty());
      const int n = reading->characterCount();
      EXPECT_EQ(n, before.size());
      // Both ends of int, where adding or subtracting one overflows, and the values on either side
      // of the text's start and end. Used in pairs they also give reversed ranges, such as from n
      // to 0.
      const int offsets[] = {kMin, kMin + 1, -3, -2, -1, 0, 1, n - 1, n, n + 1, kMax - 1, kMax};
      const auto unchanged = [&](const std::string& what) {
        // HasFailure covers the whole test so far, so after a first failure of any kind this stays
        // quiet and the log is not flooded by the many combinations.
        if (HasFailure()) return;  // the first change says it
        EXPECT_EQ(a->text(QAccessible::Value).toStdString(), before.toStdString()) << what;
        EXPECT_EQ(model.Text(id), modelBefore) << what;
        EXPECT_EQ(reading->characterCount(), n) << what;
      };
      // A text may offer no editing interface at all; if it does offer one, every call through it
      // must leave the text as it was.
      if (QAccessibleEditableTextInterface* e = a->editableTextInterface()) {
        for (int from : offsets) {
          for (const QString& t : texts) {
            e->insertText(from, t);
            unchanged("insert at " + std::to_string(from));
          }
          for (int to : offsets) {
            e->deleteText(from, to);
            e->replaceText(from, to, texts[0]);
            unchanged("delete or replace " + std::to_string(from) + ", " + std::to_string(to));
          }
        }
      }
      for (const QString& t : texts) {
        a->setText(QAccessible::Value, t);
        unchanged("a new value");
      }
      for (int from : offsets) {
        for (int to : offsets) {
          const QString piece = reading->text(from, to);
          EXPECT_LE(piece.size(), n);
          reading->setSelection(0, from, to);
          // -7 is never a valid answer, so a call that does not fill in the start fails the check
          // against 0.
          int start = -7, end = -7;
          reading->selection(0, &start, &end);
          EXPECT_GE(start, 0);
          EXPECT_LE(end, n);
          reading->addSelection(from, to);
          // No result is checked here, nor for characterRect and the attributes below: the point
          // is that the calls return, whatever the arguments.
          reading->scrollToSubstring(from, to);
        }
        reading->setCursorPosition(from);
        EXPECT_GE(reading->cursorPosition(), 0) << from;
        EXPECT_LE(reading->cursorPosition(), n) << from;
        reading->characterRect(from);
        int start = -7, end = -7;
        reading->attributes(from, &start, &end);
        for (QAccessible::TextBoundaryType type :
             {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
              QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary}) {
          using Read = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType,
                                                             int*, int*) const;
          // The three readings have the same signature, so one loop over member pointers holds
          // them all to the same rules.
          for (Read read : {&QAccessibleTextInterface::textAtOffset,
                            &QAccessibleTextInterface::textBeforeOffset,
                            &QAccessibleTextInterface::textAfterOffset}) {
            start = end = -7;
            const QString got = (reading->*read)(from, type, &start, &end);
            const std::string where =
                "offset " + std::to_string(from) + ", boundary " + std::to_string(type);
            // Both offsets at -1 mean that there is no such piece, and then the text must be
            // empty. Otherwise the range must lie within 0 to n, and text() over that range must
            // give the same string.
            if (start == -1 && end == -1) {
              EXPECT_TRUE(got.isEmpty()) << where;
              continue;
            }
            EXPECT_GE(start, 0) << where;
            EXPECT_LE(start, end) << where;
            EXPECT_LE(end, n) << where;
            EXPECT_EQ(got, reading->text(start, end)) << where;
          }
        }
        // The offsets serve again as x coordinates. -1 is accepted as the answer for a point that
        // is on no character.
        for (int y : {kMin, -1, 0, 10, kMax}) {
          const int at = reading->offsetAtPoint(QPoint(from, y));
          EXPECT_GE(at, -1);
          EXPECT_LE(at, n);
        }
      }
      unchanged("the readings");
      model.Hide(id.window);
    }
  }
  // Guards against a loop that matched nothing and so checked nothing.
  EXPECT_GE(found, 1) << "no read-only text in the design";
}

// How many pixels of a widget change clearly when it takes the focus.
int PixelsTheFocusChanges(QWidget* widget, QWidget* elsewhere) {
  auto picture = [widget] {
    QImage image(widget->size(), QImage::Format_RGB32);
    widget->render(&image);
    return image;
  };
  // The focus is first put elsewhere, or the two pictures could both show it. The reason given is
  // the mouse, so the mark has to appear without the focus having come by Tab.
  elsewhere->setFocus(Qt::MouseFocusReason);
  const QImage without = picture();
  widget->setFocus(Qt::MouseFocusReason);
  EXPECT_TRUE(widget->hasFocus());
  const QImage with = picture();
  int changed = 0;
  for (int y = 0; y < with.height(); ++y)
    for (int x = 0; x < with.width(); ++x) {
      const QColor a = without.pixelColor(x, y), b = with.pixelColor(x, y);
      // The largest difference among the three channels decides: from (100, 100, 100) to (200,
      // 150, 100) it is 100, below the 128 needed, so a faint change of shade is not counted.
      const int most = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                 std::abs(a.blue() - b.blue())});
      changed += most >= 128;
    }
  return changed;
}

TEST_F(Accessibility, TheFocusShowsOnTheBlueAndTheGreenWindowAlike) {
  struct Case {
    ControlId control, elsewhere;
  };
  // A dotted rectangle around an option's text or inside a button: at
  // least a few dozen pixels in a colour far from the one under them.
  FocusOn(F_Principale::T_Nome);
  for (const Case& c : {Case{F_Principale::O_Addizioni, F_Principale::T_Nome},
                        Case{F_Principale::Cm_Si, F_Principale::T_Nome}}) {
    SCOPED_TRACE(std::string(model.Design(c.control).name));
    EXPECT_GE(PixelsTheFocusChanges(Widget(c.control), Widget(c.elsewhere)), 40);
  }
  // One pair of numbers, enough for the one question that has to be open while its buttons are
  // examined.
  platform.randoms = {0.5f, 0.3f};
  // The last comparison left the focus on Cm_Si, so Return starts the quiz.
  Press(Qt::Key_Return);
  ASSERT_TRUE(WaitActive(WindowId::F_Imput));
  for (const Case& c :
       {Case{F_Imput::Cm_Ok, F_Imput::T_valore}, Case{F_Imput::Cm_Annulla, F_Imput::T_valore}}) {
    SCOPED_TRACE(std::string(model.Design(c.control).name));
    EXPECT_GE(PixelsTheFocusChanges(Widget(c.control), Widget(c.elsewhere)), 40);
  }
}

TEST_F(Accessibility, AltWithALetterTypesNothingWhileTheMenusAccessKeyStillOpensIt) {
  using namespace F_Principale;
  FocusOn(T_Nome);
  Press(Qt::Key_X, Qt::AltModifier);
  EXPECT_EQ(Box(T_Nome)->text().toStdString(), "");

  platform.randoms = {0.5f, 0.3f};
  Press(Qt::Key_Return);
  ASSERT_TRUE(WaitActive(WindowId::F_Imput));
  ASSERT_EQ(Focused(), Widget(F_Imput::T_valore));
  // The digit matters most: a 1 that slipped through would be a valid part of an answer, where a
  // letter would be refused later.
  for (Qt::Key letter : {Qt::Key_A, Qt::Key_E, Qt::Key_O, Qt::Key_1})
    Press(letter, Qt::AltModifier);
  Press(Qt::Key_A, Qt::AltModifier | Qt::ShiftModifier);
  EXPECT_EQ(Box(F_Imput::T_valore)->text().toStdString(), "");
  EXPECT_EQ(model.Text(F_Imput::T_valore), "");
  // Shows that the box does take plain typing, so the empty texts above come from Alt and not from
  // a box that was deaf to every key.
  Type("7");
  EXPECT_EQ(model.Text(F_Imput::T_valore), "7");
  Press(Qt::Key_Escape);
  ASSERT_TRUE(WaitActive(WindowId::F_Principale));

  FocusOn(T_Nome);
  Press(Qt::Key_P, Qt::AltModifier);  // &Principale
  QMenu* menu = view.Menu(Cm_Principale);
  // The menu may open only after some turns of the event loop, so this waits for up to two seconds
  // and does not look just once.
  EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
  EXPECT_EQ(Box(T_Nome)->text().toStdString(), "");
}

}  // namespace
}  // namespace contabrio::testing
