// SPDX-License-Identifier: GPL-3.0-or-later
// The real windows under what a child's hands can do to them: a name of
// 100,000 characters, pastes of arbitrary bytes into every text box, Enter
// held down on the start and OK buttons, the menu keys pressed while a quiz
// runs. After each, the windows on screen are the model's windows, each box
// shows what the model holds, and no quiz runs twice.

#include <QClipboard>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <map>
#include <random>

#include "app/qt_platform.h"
#include "gui_fixture.h"
#include "language/catalogue.h"
#include "qt_key_event.h"
#include "quiz/operations.h"
#include "windows/qt/look.h"

namespace contabrio::testing {
namespace {

using view::ToQString;
using view::ToStdString;

// Counts the showings of each of the program's windows.
class ShowCounter : public QObject {
 public:
  ShowCounter() { qApp->installEventFilter(this); }
  ~ShowCounter() override { qApp->removeEventFilter(this); }
  int Shown(WindowId w) const {
    auto it = shown_.find(w);
    return it == shown_.end() ? 0 : it->second;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* form = qobject_cast<view::FormWindow*>(watched)) ++shown_[form->Id()];
    return false;
  }

 private:
  std::map<WindowId, int> shown_;
};

// Pasted text in scripts the fonts cannot shape makes Qt say so, once per
// font and script; that is all it is.
QtMessageHandler forward = nullptr;
void QuietAboutShaping(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QLatin1String("OpenType support missing"))) return;
  forward(type, context, message);
}

class HostileInput : public GuiProgram {
 protected:
  void SetUp() override {
    if (!forward) forward = qInstallMessageHandler(QuietAboutShaping);
    GuiProgram::SetUp();
    platform.fallback = [] { return 0.5f; };
    platform.answerer = [](const ShownBox&) { return Answer::No; };
  }

  // Every window on screen is up in the model and the other way round, and
  // every text box shows what the model holds.
  void ExpectViewMatchesModel() {
    for (int i = 0; i < kWindowCount; ++i) {
      const auto id = static_cast<WindowId>(i);
      EXPECT_EQ(Visible(id), model.IsShown(id)) << model.Design(id).name;
      if (!view.Window(id) || !model.Exists(id)) continue;
      const auto& controls = model.Design(id).controls;
      for (std::uint8_t c = 0; c < controls.size(); ++c)
        if (auto* box = qobject_cast<view::TextBox*>(view.Widget({id, c}))) {
          EXPECT_EQ(ToStdString(box->text()), model.Text({id, c})) << controls[c].name;
        }
    }
    int visible = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      visible += qobject_cast<view::FormWindow*>(w) && w->isVisible();
    EXPECT_EQ(visible, 1 + static_cast<int>(model.ModalStack().size()));
  }

  // Holds a key down: one press, `repeats` auto-repeated presses, a release.
  // Each goes to the window that has the keyboard at that moment when
  // `followFocus` is set, else to the window that had it when the key went
  // down, as when the window system keeps sending to it.
  void Hold(Qt::Key key, int repeats, bool followFocus,
            Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QPointer<QWindow> first = QGuiApplication::focusWindow();
    ASSERT_FALSE(first.isNull()) << "no window has the keyboard";
    const QString text = key == Qt::Key_Return ? QStringLiteral("\r") : QString();
    for (int i = 0; i <= repeats + 1 && !model.Ended(); ++i) {
      QWindow* target = followFocus ? QGuiApplication::focusWindow() : first.data();
      if (!target) break;
      const bool release = i == repeats + 1;
      qt_handleKeyEvent(target, release ? QEvent::KeyRelease : QEvent::KeyPress, key, modifiers,
                        text, i > 0 && !release, 1);
      QCoreApplication::processEvents();
    }
  }

  void Paste(ControlId box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    FocusOn(box);
    if (auto* line = Box(box)) line->selectAll();
    Press(Qt::Key_V, Qt::ControlModifier);
  }

  void StartQuiz(const char* questions) {
    using namespace F_Principale;
    model.PlayerType(T_Numero, questions);
    FocusOn(Cm_Si);
    Press(Qt::Key_Return);
    ASSERT_TRUE(WaitActive(WindowId::F_Imput));
  }

  ShowCounter counter;
};

TEST_F(HostileInput, AHundredThousandCharacterNameGoesAllTheWayToTheResult) {
  using namespace F_Principale;
  QString name;
  for (int i = 0; i < 100000; ++i) name += QChar(u"Giulia àè"[i % 9]);
  Paste(T_Nome, name);
  ASSERT_EQ(Box(T_Nome)->text().size(), 100000);
  Type("xyz");  // typed at its end
  EXPECT_EQ(model.Text(T_Nome), ToStdString(name + "xyz"));
  ExpectViewMatchesModel();

  StartQuiz("1");
  FocusOn(F_Imput::T_valore);
  Type("12");  // 6 + 6
  Press(Qt::Key_Return);
  ASSERT_TRUE(WaitActive(WindowId::F_Risultato));
  EXPECT_EQ(Widget<QLabel>(F_Risultato::L_Nome)->text(), name + "xyz");
  ExpectViewMatchesModel();
  Press(Qt::Key_Return);
  ASSERT_TRUE(WaitActive(WindowId::F_Principale));
  ExpectViewMatchesModel();
}

// Counts the paints of one widget.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
  ~PaintCounter() override {
    if (widget_) widget_->removeEventFilter(this);
  }
  // The paints while the event loop runs for the given time.
  int During(int milliseconds) {
    paints_ = 0;
    QTest::qWait(milliseconds);
    return paints_;
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    paints_ += event->type() == QEvent::Paint;
    return false;
  }

 private:
  QPointer<QWidget> widget_;
  int paints_ = 0;
};

TEST_F(HostileInput, AMebibyteNameStaysWholeAndTheBoxLaysOutOnlyWhatItShows) {
  // The box lays out a slice around what it shows: a key at the end of a
  // pasted mebibyte costs a few widths of the box, and the blinking caret is
  // drawn from the slice already laid out, so that the program is idle
  // until the next key.
  using namespace F_Principale;
  const int flash = QApplication::cursorFlashTime();
  ASSERT_GE(flash, 2) << "the caret does not blink on this system";
  // A few times what the box shows (about twenty digits of its font).
  constexpr qint64 kFewWidths = 1000;
  QString digits(1 << 20, QChar(u'0'));
  for (qsizetype i = 0; i < digits.size(); ++i) digits[i] = QChar(char16_t(u'0' + i % 10));
  view::TextBox* box = Box(T_Nome);
  qint64 laidOut = box->laidOutCharacters();
  Paste(T_Nome, digits);
  EXPECT_LE(box->laidOutCharacters() - laidOut, kFewWidths) << "the paste laid out the text";
  ASSERT_EQ(box->text().size(), 1 << 20);
  laidOut = box->laidOutCharacters();
  Type("7");  // typed at its end
  EXPECT_LE(box->laidOutCharacters() - laidOut, kFewWidths) << "the key laid out the text";
  EXPECT_EQ(box->text(), digits + "7");
  EXPECT_EQ(model.Text(T_Nome), ToStdString(digits + "7"));
  ASSERT_EQ(Focused(), box);

  // With no input: the caret's blinks and nothing laid out.
  PaintCounter paints(box);
  laidOut = box->laidOutCharacters();
  const int idle = paints.During(2 * flash);
  EXPECT_LE(idle, 5) << "more paints than the caret's blinks";
  EXPECT_GE(idle, 2) << "the caret no longer blinks";
  EXPECT_EQ(box->laidOutCharacters(), laidOut) << "the box laid out text with no input";
  // The caret is where the typing goes on.
  EXPECT_EQ(box->cursorPosition(), box->text().size());
  Type("8");
  EXPECT_EQ(model.Text(T_Nome), ToStdString(digits + "78"));

  // Back to the start and to the end again: a few widths each way.
  laidOut = box->laidOutCharacters();
  Press(Qt::Key_Home);
  Press(Qt::Key_End);
  EXPECT_LE(box->laidOutCharacters() - laidOut, 2 * kFewWidths);
  EXPECT_EQ(QApplication::cursorFlashTime(), flash);
}

// Arbitrary pastes: UTF-8 bytes of every kind decoded as Qt decodes them,
// and UTF-16 text with lone surrogates, control characters and NULs.
std::vector<QString> HostileTexts() {
  std::mt19937 random(7);
  std::vector<QString> texts = {
      QString(),
      QStringLiteral("   "),
      QStringLiteral("1e300"),
      QStringLiteral("-2147483649"),
      QStringLiteral("\U0001F600\U0001F600\U0001F600"),
      QStringLiteral("12\U0001F600"),
      QString(QChar(0xD800)) + "5",
      QStringLiteral("3\n4"),
      QStringLiteral("\t8\r"),
      QString(3, QChar(0)),
      QString(5000, QChar('9')),
  };
  for (int i = 0; i < 40; ++i) {
    QByteArray bytes(1 + random() % 40, '\0');
    for (char& b : bytes) b = static_cast<char>(random() % 256);
    texts.push_back(QString::fromUtf8(bytes));
    QString units;
    for (int k = 0; k < 1 + static_cast<int>(random() % 20); ++k)
      units += QChar(static_cast<char16_t>(random() % 0x10000));
    texts.push_back(units);
  }
  return texts;
}

std::size_t Characters(const std::string& utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

TEST_F(HostileInput, ArbitraryPastesIntoEveryTextBoxLeaveTheBoxesAsTheModelHoldsThem) {
  using namespace F_Principale;
  const std::vector<QString> texts = HostileTexts();
  for (ControlId box : {T_Nome, T_Difficolta, T_Numero}) {
    for (const QString& text : texts) {
      Paste(box, text);
      ExpectViewMatchesModel();
      if (::testing::Test::HasFailure()) FAIL() << "pasting " << text.toStdString();
    }
    EXPECT_LE(Characters(model.Text(T_Difficolta)), 5u);
    EXPECT_LE(Box(T_Difficolta)->text().size(), 5);
  }
  // Then the answer box, in a running quiz: each paste answered with Enter.
  model.PlayerType(T_Difficolta, "10");
  StartQuiz("never");
  for (const QString& text : texts) {
    Paste(F_Imput::T_valore, text);
    ExpectViewMatchesModel();
    Press(Qt::Key_Return);
    ASSERT_TRUE(model.IsShown(WindowId::F_Imput));
  }
  EXPECT_EQ(platform.seedings, 1);
  // The author window's text can be selected, not changed.
  Press(Qt::Key_Escape);
  ASSERT_TRUE(WaitActive(WindowId::F_Principale));
  Press(Qt::Key_F2);
  ASSERT_TRUE(WaitActive(WindowId::F_Informazioni));
  auto* text = Widget<QTextEdit>(F_Informazioni::Text1);
  const QString before = text->toPlainText();
  text->setFocus();
  QGuiApplication::clipboard()->setText(texts.back());
  Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(text->toPlainText(), before);
  ExpectViewMatchesModel();
}

TEST_F(HostileInput, TheLengthLimitNeverLeavesHalfACharacterInTheLargestOperand) {
  // Qt's limit counts UTF-16 units, and cuts a character beyond the basic
  // plane in two; the half left over is dropped, not turned into a "?".
  using F_Principale::T_Difficolta;
  const QString face = QStringLiteral("\U0001F600");
  struct Case {
    QString pasted, kept;
  } cases[] = {
      {face + face + face, face + face},
      {"1234" + face, "1234"},
      {"12" + face, "12" + face},
      {"1" + face + face, "1" + face + face},
  };
  for (const Case& c : cases) {
    Paste(T_Difficolta, c.pasted);
    EXPECT_EQ(Box(T_Difficolta)->text(), c.kept) << c.pasted.toStdString();
    EXPECT_EQ(model.Text(T_Difficolta), ToStdString(c.kept)) << c.pasted.toStdString();
  }
}

TEST_F(HostileInput, EnterHeldOnTheStartButtonStartsOneQuiz) {
  for (bool followFocus : {false, true}) {
    SCOPED_TRACE(followFocus ? "the repeats follow the keyboard" : "the repeats stay put");
    const int seedings = platform.seedings;
    const int shown = counter.Shown(WindowId::F_Imput);
    FocusOn(F_Principale::Cm_Si);
    Hold(Qt::Key_Return, 40, followFocus);
    EXPECT_EQ(platform.seedings, seedings + 1);
    EXPECT_EQ(counter.Shown(WindowId::F_Imput), shown + 1);
    EXPECT_EQ(model.ModalStack(), std::vector{WindowId::F_Imput});
    // Repeats that reached the question window met an empty answer box.
    for (const ShownBox& box : platform.boxes) EXPECT_EQ(box.text, language::kAnswerMessage);
    EXPECT_EQ(model.Caption(F_Risultato::T_Totali), "0");
    ExpectViewMatchesModel();
    platform.boxes.clear();
    Press(Qt::Key_Escape);
    ASSERT_TRUE(WaitActive(WindowId::F_Principale));
  }
}

TEST_F(HostileInput, EnterHeldOnOkJudgesOneAnswerAndShowsOneResult) {
  // Held where it went down: the one answer ends the quiz, the result
  // window comes once, and the repeats die at the covered question window.
  StartQuiz("1");
  FocusOn(F_Imput::T_valore);
  Type("12");
  FocusOn(F_Imput::Cm_Ok);
  Hold(Qt::Key_Return, 40, false);
  EXPECT_EQ(model.ModalStack(), (std::vector{WindowId::F_Imput, WindowId::F_Risultato}));
  EXPECT_EQ(counter.Shown(WindowId::F_Risultato), 1);
  EXPECT_EQ(model.Caption(F_Risultato::T_Totali), "1");
  EXPECT_EQ(model.Caption(F_Risultato::T_Giuste), "1");
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_EQ(platform.seedings, 1);
  ExpectViewMatchesModel();
}

TEST_F(HostileInput, EnterHeldThroughWholeQuizzesNeverRunsTwoAtOnce) {
  // Followed by the keyboard, a held Enter answers, closes the result and
  // starts again, over and over: one window of each at a time, one seeding
  // per quiz, every result after its last question.
  model.PlayerType(F_Principale::T_Difficolta, "0");
  StartQuiz("2");
  FocusOn(F_Imput::T_valore);
  Type("2");
  int quizzes = 1;
  bool running = true;
  for (int i = 0; i < 120 && !HasFailure(); ++i) {
    QWindow* target = QGuiApplication::focusWindow();
    ASSERT_NE(target, nullptr);
    qt_handleKeyEvent(target, QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", i > 0, 1);
    QCoreApplication::processEvents();
    // Give the answer box the right answer whenever it is empty.
    if (model.InputWindow() == WindowId::F_Imput && model.Text(F_Imput::T_valore).empty())
      model.PlayerType(F_Imput::T_valore, "2");
    const bool nowRunning = model.IsShown(WindowId::F_Imput);
    if (nowRunning && !running) ++quizzes;
    running = nowRunning;
    EXPECT_EQ(platform.seedings, quizzes);
    EXPECT_EQ(counter.Shown(WindowId::F_Imput), quizzes);
    if (model.IsShown(WindowId::F_Risultato)) {
      EXPECT_EQ(model.Caption(F_Risultato::T_Totali), "2");
    }
    ExpectViewMatchesModel();
  }
  EXPECT_GT(quizzes, 5);
  EXPECT_GT(counter.Shown(WindowId::F_Risultato), 5);
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(HostileInput, MenuKeysDoNothingWhileAQuizRuns) {
  using namespace F_Principale;
  StartQuiz("3");
  FocusOn(F_Imput::T_valore);
  Type("7");
  const std::string question = Question();
  for (auto [key, modifiers] : {std::pair{Qt::Key_F1, Qt::KeyboardModifiers()},
                                std::pair{Qt::Key_F2, Qt::KeyboardModifiers()},
                                std::pair{Qt::Key_C, Qt::KeyboardModifiers(Qt::ControlModifier)}}) {
    SCOPED_TRACE(QKeySequence(key | modifiers).toString().toStdString());
    // Held in the question window, where the keyboard is.
    Hold(key, 10, true, modifiers);
    // Sent to the main window's window: it is blocked while the quiz runs.
    qt_handleKeyEvent(view.Window(WindowId::F_Principale)->windowHandle(), QEvent::KeyPress, key,
                      modifiers, QString(), false, 1);
    QCoreApplication::processEvents();
    // Sent past the window system to a box of the main window: the model
    // refuses the menu item while the question window is up.
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(Widget(T_Nome), &press);
    QCoreApplication::processEvents();

    EXPECT_FALSE(model.Ended());
    EXPECT_EQ(platform.endings, 0);
    EXPECT_FALSE(model.IsShown(WindowId::F_Istruzioni));
    EXPECT_FALSE(model.IsShown(WindowId::F_Informazioni));
    EXPECT_EQ(counter.Shown(WindowId::F_Istruzioni), 0);
    EXPECT_EQ(counter.Shown(WindowId::F_Informazioni), 0);
    EXPECT_EQ(model.ModalStack(), std::vector{WindowId::F_Imput});
    EXPECT_EQ(Question(), question);
    EXPECT_EQ(model.Text(F_Imput::T_valore), "7");
    EXPECT_EQ(model.Caption(F_Risultato::T_Totali), "0");
    ExpectViewMatchesModel();
  }
  EXPECT_EQ(platform.seedings, 1);
  EXPECT_TRUE(platform.boxes.empty());
}

// ---- With the program's own message boxes, which wait in a loop of their
// own while the key keeps repeating.

// The real platform with the random values fixed.
class FixedRandomPlatform : public app::QtPlatform {
 public:
  FixedRandomPlatform() : QtPlatform([](const QUrl&) { return true; }) {}
  void SeedRandom() override { ++seedings; }
  float NextRandom() override { return 0.5f; }
  int seedings = 0;
};

int BoxesShown() {
  int visible = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    visible += qobject_cast<QMessageBox*>(w) && w->isVisible();
  return visible;
}

class RealBoxes : public ::testing::Test {
 protected:
  RealBoxes() : model(windows::Program(), platform), view(model) {}
  void SetUp() override {
    if (!forward) forward = qInstallMessageHandler(QuietAboutShaping);
    model.Start();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.Window(WindowId::F_Principale), 3000));
  }

  void StartQuiz() {
    view.Widget(F_Principale::Cm_Si)->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.Window(WindowId::F_Imput), 3000));
    view.Widget(F_Imput::T_valore)->setFocus(Qt::MouseFocusReason);
  }

  // Enter held down: auto-repeated presses, each to the window that has the
  // keyboard at that moment, message boxes included, until `presses` went
  // out or the program ended.
  void HoldEnter(int presses) {
    QEventLoop loop;
    int sent = 0;
    bool done = false;
    // Each press is a timer of its own, set before the press goes out: a
    // press that opens a box waits inside it, and the next press must be
    // able to fire in the box's loop.
    std::function<void()> press = [&] {
      // A box still open waits in its own loop inside this one: the key
      // goes on until it is closed, or the loop could never return.
      if ((sent >= presses && BoxesShown() == 0) || model.Ended()) {
        done = true;
        loop.quit();
        return;
      }
      QTimer::singleShot(2, &loop, press);
      // Without a window manager nothing gives a new box the keyboard; the
      // top modal window is where a window manager would have put it.
      QWindow* target = QGuiApplication::focusWindow();
      if (QWidget* modal = QApplication::activeModalWidget(); !target && modal)
        target = modal->windowHandle();
      if (target) {
        ++sent;
        qt_handleKeyEvent(target, QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", sent > 1,
                          1);
      }
    };
    QTimer::singleShot(0, &loop, press);
    QTimer::singleShot(30000, &loop, [&] {
      ADD_FAILURE() << "the held key got stuck after " << sent << " presses";
      loop.quit();
    });
    if (!done) loop.exec();
  }

  FixedRandomPlatform platform;
  WindowModel model;
  view::View view;
  ShowCounter counter;
};

TEST_F(RealBoxes, EnterHeldOnAnEmptyAnswerOpensAndClosesTheMessageOverAndOver) {
  int boxes = 0;
  struct BoxShows : QObject {
    int* count;
    explicit BoxShows(int* c) : count(c) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::Show && qobject_cast<QMessageBox*>(o)) ++*count;
      return false;
    }
  } shows(&boxes);
  StartQuiz();
  HoldEnter(200);
  QCoreApplication::processEvents();
  EXPECT_GT(boxes, 10);
  EXPECT_EQ(BoxesShown(), 0) << "a message box was left open";
  EXPECT_FALSE(model.Ended());
  EXPECT_EQ(model.ModalStack(), std::vector{WindowId::F_Imput});
  EXPECT_EQ(model.Caption(F_Risultato::T_Totali), "0");
  EXPECT_EQ(platform.seedings, 1);
  EXPECT_EQ(counter.Shown(WindowId::F_Imput), 1);
}

TEST_F(RealBoxes, EnterHeldOnAZeroDivisorAnswersTheOverflowPromptYesAndEndsTheProgram) {
  // -1 with the random value 0.5 draws 0 and 0: the first question is 0 : 0.
  model.PlayerSelect(F_Principale::O_Divisioni);
  model.PlayerType(F_Principale::T_Difficolta, "-1");
  model.PlayerType(F_Principale::T_Numero, "never");
  StartQuiz();
  ASSERT_EQ(model.Caption(F_Imput::T_I2), "0");
  model.PlayerType(F_Imput::T_valore, "0");
  HoldEnter(200);
  EXPECT_TRUE(model.Ended());
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
}

}  // namespace
}  // namespace contabrio::testing
