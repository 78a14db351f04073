// SPDX-License-Identifier: GPL-3.0-or-later
// The windows as the design tables draw them: every control a widget at its
// place, with the model's text, its font, colours, pointer and tooltip; the
// window settings; what start-up builds; what a screen reader hears.

#include <QAccessible>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QGlyphRun>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolTip>
#include <cmath>

#include "assets/assets.h"
#include "gui_fixture.h"
#include "language/catalogue.h"
#include "windows/qt/label.h"
#include "windows/qt/look.h"

namespace contabrio::testing {
namespace {

using view::ToQString;

// The casts are tried in turn and the first that fits decides, so push buttons and radio buttons
// both answer through QAbstractButton. An object of none of these classes gives an empty string,
// not an error.
QString ShownText(QObject* object) {
  if (auto* w = qobject_cast<QLabel*>(object)) return w->text();
  if (auto* w = qobject_cast<view::TextBox*>(object)) return w->text();
  if (auto* w = qobject_cast<QTextEdit*>(object)) return w->toPlainText();
  if (auto* w = qobject_cast<QAbstractButton*>(object)) return w->text();
  if (auto* w = qobject_cast<QMenu*>(object)) return w->title();
  if (auto* w = qobject_cast<QAction*>(object)) return w->text();
  return {};
}

using Look = GuiProgram;

// Walks the design tables window by window and holds each built widget against its row. The scoped
// traces put the names of the window and the control into a failure message, since the checks
// themselves are shared by all rows.
TEST_F(Look, EveryControlIsAWidgetWithTheModelsTextAtItsPlaceInTwips) {
  for (int w = 0; w < kWindowCount; ++w) {
    const auto id = static_cast<WindowId>(w);
    const WindowDesign& design = model.Design(id);
    SCOPED_TRACE(std::string(design.name));
    model.Caption(id);  // the model creates the window, the view builds it
    view::FormWindow& window = view.Build(id);
    EXPECT_EQ(window.objectName(), ToQString(design.name));
    EXPECT_EQ(window.windowTitle(), ToQString(model.Caption(id)));
    // The tables measure in twips, 15 to a pixel at 96 dots per inch, so a client width of 3000
    // means 200 pixels. The integer division drops any remainder.
    EXPECT_EQ(window.Client()->size(), QSize(design.clientWidth / 15, design.clientHeight / 15));
    EXPECT_EQ(window.Client()->palette().color(QPalette::Window),
              QColor::fromRgb(design.background.value));

    // The counter is eight bits wide and wraps to 0 after 255, so the loop ends only for windows
    // of at most 255 controls.
    for (std::uint8_t i = 0; i < design.controls.size(); ++i) {
      const ControlDesign& c = design.controls[i];
      const ControlId control{id, i};
      SCOPED_TRACE(std::string(c.name));
      // A menu command is a QAction and no widget, so a control that is not found as a widget is
      // looked up as an action. The assertion stops the test before the checks below would follow
      // a null pointer.
      QObject* object = view.Widget(control);
      if (!object) object = view.Action(control);
      ASSERT_NE(object, nullptr);
      EXPECT_EQ(object->objectName(), ToQString(c.name));
      QString expected = ToQString(*model.Peek(control));
      // The model's texts may break lines with CR LF while the widgets report a bare LF, so the
      // expected text is brought to the widgets' form before the comparison.
      expected.replace("\r\n", "\n");
      if (c.kind == ControlKind::Frame) expected.clear();  // it shows no caption
      EXPECT_EQ(ShownText(object), expected);

      if (auto* action = qobject_cast<QAction*>(object)) {
        // A control without a shortcut has an empty string in the table, which makes an empty key
        // sequence and so also checks that the action has none.
        EXPECT_EQ(action->shortcut(), QKeySequence(ToQString(c.shortcut)));
        // An action has no geometry, font or cursor of its own, so the widget checks below do not
        // apply to it.
        continue;
      }
      // A menu is a widget, but its place comes from the menu bar or the menu above it and not
      // from the table's box; its name and title are checked by now.
      if (qobject_cast<QMenu*>(object)) continue;
      auto* widget = static_cast<QWidget*>(object);
      const QRect box(c.box.left / 15, c.box.top / 15, c.box.width / 15, c.box.height / 15);
      // For an auto-sized control the table's width and height do not count: the widget is as
      // large as its own size hint, and the box gives just its top and the point it is anchored
      // to.
      if (c.has(flag::kAutoSize)) {
        EXPECT_EQ(widget->y(), box.y());
        EXPECT_EQ(widget->size(), widget->sizeHint());
        if (c.align == Align::Center) {
          // Whole pixels cannot always share a centre. A box at 100 with width 81 has its centre
          // at 140, while a label 40 wide placed at 120 has its centre at 139, hence the tolerance
          // of one pixel.
          EXPECT_NEAR(widget->geometry().center().x(), box.center().x(), 1);
        } else {
          // An auto-sized control that is not centred keeps the table's left edge, a right-aligned
          // one included.
          EXPECT_EQ(widget->x(), box.x());
        }
      } else {
        EXPECT_EQ(widget->geometry(), box);
      }
      // A negative parent puts the control straight into the client area; otherwise it is the
      // index of another control in the same window. Qt counts a widget's position from its
      // parent, so the place checked above means something only together with this.
      EXPECT_EQ(widget->parentWidget(),
                c.parent >= 0 ? view.Widget({id, std::uint8_t(c.parent)}) : window.Client());

      // A control's own font goes before the window's. Where neither is given, the font is left
      // unchecked.
      if (const std::optional<Font>& font = c.font ? c.font : design.font) {
        const QString face = ToQString(font->face);
        // The widget may name the design's face or one of the substitutes registered for it, since
        // a system can lack the original face.
        EXPECT_TRUE((QStringList{face} + QFont::substitutes(face))
                        .contains(widget->font().family(), Qt::CaseInsensitive))
            << c.name << " is set in " << widget->font().family().toStdString();
        // Points become pixels at 96 dots per inch, four pixels to three points: 18 points give 24
        // pixels.
        EXPECT_EQ(widget->font().pixelSize(), std::lround(font->points * 4 / 3));
        EXPECT_EQ(widget->font().bold(), font->bold);
        EXPECT_EQ(widget->font().italic(), font->italic);
      }
      EXPECT_EQ(widget->toolTip(), ToQString(c.tooltip));

      const QCursor cursor = widget->cursor();
      if (c.pointer == Pointer::Standard) {
        // A standard pointer may be any of Qt's own shapes; what must not appear is a bitmap
        // cursor.
        EXPECT_NE(cursor.shape(), Qt::BitmapCursor);
      } else {
        const assets::PointerImage image = assets::PointerImageFor(c.pointer);
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
        EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32));
        // The hot spot must come from the same image as the picture, or clicks would land beside
        // the point the player sees.
        EXPECT_EQ(cursor.hotSpot(), QPoint(image.hotX, image.hotY));
      }

      if (auto* label = qobject_cast<QLabel*>(widget)) {
        // Plain text matters because labels show what the player typed: a name with angle brackets
        // in it would otherwise be read as markup.
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->wordWrap(), c.has(flag::kWrap));
        // The mask takes the vertical flags away, so that the horizontal alignment can be compared
        // as a single value. An alignment in the table that is neither left nor right counts as
        // centred.
        const Qt::Alignment horizontal = label->alignment() & Qt::AlignHorizontal_Mask;
        EXPECT_EQ(horizontal, c.align == Align::Left    ? Qt::AlignLeft
                              : c.align == Align::Right ? Qt::AlignRight
                                                        : Qt::AlignHCenter);
        EXPECT_TRUE(label->alignment() & Qt::AlignTop);
        EXPECT_FALSE(label->autoFillBackground());  // every label is transparent
        // A label without a foreground colour in the table is left unchecked here, whatever its
        // palette says.
        if (c.foreground) {
          EXPECT_EQ(label->palette().color(QPalette::WindowText),
                    QColor::fromRgb(c.foreground->value));
        }
      }
      if (auto* edit = qobject_cast<QTextEdit*>(widget)) {
        // Both colours are read without asking whether they are there, so a control shown as a
        // QTextEdit must have a background and a foreground in the design table.
        EXPECT_EQ(edit->palette().color(QPalette::Base), QColor::fromRgb(c.background->value));
        EXPECT_EQ(edit->palette().color(QPalette::Text), QColor::fromRgb(c.foreground->value));
        // A QTextEdit keeps alignment in the format of each paragraph and not in the widget, so it
        // is read from the document. The first block stands for the whole text.
        EXPECT_EQ(
            edit->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignHCenter);
      }
      if (auto* edit = qobject_cast<view::TextBox*>(widget)) {
        // The two length checks work together. For a table value of 5 the box must have a limit of
        // exactly 5; for a value of 0, which means no limit, it must not be 5 and must allow at
        // least a million characters.
        EXPECT_EQ(edit->maxLength() == 5, c.maxLength == 5);
        EXPECT_GE(edit->maxLength(), c.maxLength > 0 ? c.maxLength : 1'000'000);
        if (c.background) {
          EXPECT_EQ(edit->palette().color(QPalette::Base), QColor::fromRgb(c.background->value));
        }
        if (c.foreground) {
          EXPECT_EQ(edit->palette().color(QPalette::Text), QColor::fromRgb(c.foreground->value));
        }
      }
      if (auto* option = qobject_cast<QRadioButton*>(widget)) {
        // The model marks the selected option with -1, so any other value must show as unchecked.
        EXPECT_EQ(option->isChecked(), model.Value(control) == -1);
        // The background colour in the palette is painted by the widget only when it fills its own
        // background, so the flag is checked along with the blue.
        EXPECT_TRUE(option->autoFillBackground());
        EXPECT_EQ(option->palette().color(option->backgroundRole()), QColor::fromRgb(0x0000FF));
      }
    }
  }
}

// Builds the five windows in turn and compares their flags, modality, owner and size limits with a
// table. The main window comes first, and the icon and menu bar that it alone has are checked
// after the loop.
TEST_F(Look, TheWindowsHaveTheirBordersButtonsOwnersAndModality) {
  struct Case {
    WindowId id;
    // taskbar means that the window stands on its own, without an owner. For a frameless window
    // the title and closeBox values are not compared.
    bool frameless, title, closeBox, modal, taskbar;
  };
  const Case cases[] = {
      {WindowId::F_Principale, true, false, false, false, true},
      {WindowId::F_Imput, false, true, false, true, true},
      {WindowId::F_Risultato, false, true, false, true, true},
      {WindowId::F_Istruzioni, false, true, false, true, true},
      {WindowId::F_Informazioni, false, true, true, true, false},
  };
  for (const Case& c : cases) {
    model.Caption(c.id);
    view::FormWindow& w = view.Build(c.id);
    SCOPED_TRACE(w.objectName().toStdString());
    const Qt::WindowFlags flags = w.windowFlags();
    EXPECT_EQ(bool(flags & Qt::FramelessWindowHint), c.frameless);
    if (!c.frameless) {
      // This hint turns off Qt's default title bar buttons, which is what lets a window have a
      // title and yet no close button.
      EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
      EXPECT_EQ(bool(flags & Qt::WindowTitleHint), c.title);
      EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), c.closeBox);
    }
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowContextHelpButtonHint));
    EXPECT_EQ(w.windowModality(), c.modal ? Qt::ApplicationModal : Qt::NonModal);
    // A window without a taskbar button of its own belongs to the main window.
    EXPECT_EQ(w.parentWidget(), nullptr);
    // The native window exists only once Qt has created it. Without it the owner counts as null,
    // which passes for the windows with a taskbar button and fails for F_Informazioni.
    QWindow* owner = w.windowHandle() ? w.windowHandle()->transientParent() : nullptr;
    EXPECT_EQ(owner, c.taskbar ? nullptr : Window(WindowId::F_Principale).windowHandle());
    if (c.id != WindowId::F_Principale) {
      EXPECT_TRUE(w.windowIcon().isNull());
    }
    // No sizing: the window's size is fixed to its client area (and menu bar).
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
  }
  view::FormWindow& main = Window(WindowId::F_Principale);
  EXPECT_FALSE(main.windowIcon().isNull());
  ASSERT_NE(main.findChild<QMenuBar*>(), nullptr);
  // The client area begins right below the menu bar, so the bar takes no room from the design's
  // coordinates.
  EXPECT_EQ(main.Client()->y(), main.findChild<QMenuBar*>()->height());
}

TEST_F(Look, DesignFacesTheSystemLacksAreDrawnInMetricTwins) {
  struct Case {
    std::string_view face;
    // The families accepted for the face, the wanted one first. One of them has to be installed
    // for the test to pass.
    QStringList drawnIn;
  };
  const Case cases[] = {
      {"Arial", {"Arial", "Liberation Sans", "Arimo"}},
      {"Times New Roman", {"Times New Roman", "Liberation Serif", "Tinos"}},
      {"MS Sans Serif", {"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arimo"}},
      {"Arial Black", {"Arial Black", "Liberation Sans", "Arimo"}},
  };
  for (const Case& c : cases) {
    // QFontInfo tells which font the system really uses, whereas QFont would just repeat the
    // family that was asked for.
    const QFontInfo drawn(view::ToFont(Font{c.face, 18, true}));
    EXPECT_TRUE(c.drawnIn.contains(drawn.family()))
        << c.face << " is drawn in " << drawn.family().toStdString();
    EXPECT_EQ(drawn.pixelSize(), 24) << c.face;
  }
}

TEST_F(Look, EachDesignFaceIsNamedByAFamilyTheSystemHas) {
  // A family the font database lacks sends Qt through fontconfig's fallback
  // search, which sorts every font on the system, for each font of a window.
  QStringList installed;
  for (QString family : QFontDatabase::families()) {
    // Qt writes the foundry in brackets after a family's name when several foundries offer the
    // same family. The bracket is cut off so that the plain names can be compared; indexOf gives
    // -1 when there is none, and the name then stays whole.
    if (qsizetype foundry = family.indexOf(QLatin1String(" [")); foundry > 0)
      family.truncate(foundry);
    installed << family;
  }
  for (const WindowDesign* window : windows::Program().windows) {
    // Takes the window's font and those of its controls together. A font that occurs several times
    // is simply checked again.
    std::vector<Font> fonts;
    if (window->font) fonts.push_back(*window->font);
    for (const ControlDesign& c : window->controls)
      if (c.font) fonts.push_back(*c.font);
    for (const Font& font : fonts)
      EXPECT_TRUE(installed.contains(view::ToFont(font).family()))
          << font.face << " is named " << view::ToFont(font).family().toStdString();
  }
}

// A child's name in any script the system has fonts for is drawn with its
// letters in every label font of the design, the result window's bold italic
// Arial among them: there DejaVu, the Arabic fallback on Debian, has an
// italic face without Arabic, and the name came out as empty boxes.
TEST_F(Look, ANameInAnotherScriptIsDrawnWithItsLettersInEveryLabelFont) {
  // Glyph index 0 is the font's glyph for a character it lacks, usually drawn as an empty box, so
  // the count of zeros is the number of letters lost.
  auto missing = [](const QTextLayout& layout) {
    qsizetype boxes = 0;
    for (const QGlyphRun& run : layout.glyphRuns()) boxes += run.glyphIndexes().count(0);
    return boxes;
  };
  // The names cover Latin letters, Arabic, Hebrew mixed with digits and Latin, and Greek beside
  // Cyrillic, so both right-to-left text and changes of script within a line are tried.
  const QString names[] = {QStringLiteral("Giulia"), QString::fromUtf8("مرحبا دني"),
                           QString::fromUtf8("דני 12 abc"), QString::fromUtf8("Νίκος Ивана")};
  for (const WindowDesign* window : windows::Program().windows)
    for (const ControlDesign& c : window->controls) {
      // Controls that take their window's font are passed over; just the fonts given to a control
      // itself are tried.
      if (!c.font) continue;
      for (const QString& name : names) {
        QTextLayout label(name, view::ToFont(*c.font));
        view::Label::Prepare(label, QTextOption(), 2000, 200);
        // What the system can draw at all: the same face upright. (Under
        // Wine's offscreen platform, which has no fallback fonts, that is
        // the Latin letters alone.)
        QFont upright = view::ToFont(*c.font);
        // The upright text is the measure, not zero boxes: on a system without Hebrew fonts both
        // layouts lack the same letters, and the test still holds.
        upright.setItalic(false);
        QTextLayout plain(name, upright);
        // A layout has glyph runs only for lines that were created between begin and end, so one
        // line is made before the glyphs are counted.
        plain.beginLayout();
        plain.createLine();
        plain.endLayout();
        EXPECT_LE(missing(label), missing(plain))
            << c.font->face << (c.font->italic ? " italic" : "") << ": " << name.toStdString();
        // Only what would be boxes is set upright: a Latin name keeps the
        // design's italic.
        if (name == QLatin1String("Giulia")) {
          // An empty format list means that Prepare changed no part of the text, so the font of
          // the design applies from the first letter to the last.
          EXPECT_TRUE(label.formats().isEmpty());
        }
      }
    }
}

TEST_F(Look, TheMascotStandsAtTheTopLeftUnderTheControls) {
  QLabel* picture = view.Picture();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->geometry(), QRect(0, 0, 173, 230));
  EXPECT_EQ(picture->pixmap().size(), QSize(173, 230));
  // Lowest in the stacking order: the greeting lies over its right edge.
  EXPECT_EQ(Window(WindowId::F_Principale).Client()->children().first(), picture);
}

// Does without the shared fixture, whose set-up waits until the window is active and so lets
// events run. Here the state straight after Start has to be seen first.
TEST(StartUp, TheMainWindowsIconAndPointersFollowItsFirstFrame) {
  ScriptedPlatform platform;
  WindowModel model(windows::Program(), platform);
  view::View view(model);
  model.Start();
  view::FormWindow* main = view.Window(WindowId::F_Principale);
  ASSERT_NE(main, nullptr);
  // Start has returned but the test has not yet run the event loop, so the window is there while
  // the later part of its building is still to come.
  EXPECT_FALSE(view.Finished(WindowId::F_Principale));
  EXPECT_TRUE(main->windowIcon().isNull());
  EXPECT_NE(view.Widget(F_Principale::Cm_Si)->cursor().shape(), Qt::BitmapCursor);
  // The wait processes events, which lets the first frame be drawn and the rest of the work follow
  // it. After 3 seconds it gives up and the test fails.
  ASSERT_TRUE(QTest::qWaitFor([&] { return view.Finished(WindowId::F_Principale); }, 3000));
  EXPECT_FALSE(main->windowIcon().isNull());
  EXPECT_EQ(view.Widget(F_Principale::Cm_Si)->cursor().shape(), Qt::BitmapCursor);
}

TEST_F(Look, StartUpBuildsTheMainWindowOnlyAndEachOtherOnItsFirstShowing) {
  EXPECT_NE(view.Window(WindowId::F_Principale), nullptr);
  // Choosing an operation makes the model create the question window, hidden.
  FocusOn(F_Principale::O_Addizioni);
  Press(Qt::Key_Down);
  ASSERT_TRUE(model.Exists(WindowId::F_Imput));
  for (WindowId id :
       {WindowId::F_Imput, WindowId::F_Risultato, WindowId::F_Istruzioni, WindowId::F_Informazioni})
    EXPECT_EQ(view.Window(id), nullptr);
  // Showing one window must not build the others: the question window exists in the model by now
  // and still has no Qt window.
  Press(Qt::Key_F1);
  EXPECT_NE(view.Window(WindowId::F_Istruzioni), nullptr);
  EXPECT_EQ(view.Window(WindowId::F_Imput), nullptr);
}

TEST_F(Look, TheOperationSymbolChosenBeforeTheFirstQuestionShowsInTheQuestionWindow) {
  FocusOn(F_Principale::O_Addizioni);
  // Two steps down lead from additions past subtractions to multiplications. The model sets the
  // symbol while the question window has no widgets, so its first building has to pick the text
  // up.
  Press(Qt::Key_Down);
  Press(Qt::Key_Down);
  EXPECT_TRUE(Widget<QRadioButton>(F_Principale::O_Moltiplicazioni)->isChecked());
  // A question takes two random numbers, one for each operand, and they must be scripted before
  // Enter starts the quiz.
  platform.randoms = {0.5f, 0.3f};
  Press(Qt::Key_Return);
  ASSERT_TRUE(Visible(WindowId::F_Imput));
  EXPECT_EQ(Widget<QLabel>(F_Imput::T_Simbolo)->text(), "X");
}

TEST_F(Look, AControlWithoutATooltipShowsNoneNotItsFrames) {
  auto tipOver = [](QWidget* w) {
    // A tooltip from the control before could still be up and would be read as this one's, so it
    // is hidden and the wait makes sure it has gone.
    QToolTip::hideText();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000));
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
    // Qt passes a tooltip event that a widget ignores on to its parent. Without a stop, a control
    // inside a frame would therefore show the frame's text as its own.
    QApplication::sendEvent(w, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  EXPECT_EQ(tipOver(Widget(F_Principale::Frame1)), "Scegli quale vuoi fare...");
  EXPECT_EQ(tipOver(Widget(F_Principale::O_Sottrazioni)), "");
  EXPECT_EQ(tipOver(Widget(F_Principale::Cm_Si)), "Forza, cominciamo!");
  EXPECT_EQ(tipOver(Widget(F_Principale::L_Nome)), "");
  QToolTip::hideText();
}

// Which rows of a widget's picture hold ink, drawn without its background.
std::vector<bool> InkRows(QWidget* widget) {
  // The picture starts out white, and render is called without the flag that draws the window
  // background, so dark pixels come from the widget's own drawing.
  QImage image(widget->size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  widget->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
  std::vector<bool> rows(image.height(), false);
  // A row counts as inked from its first pixel darker than grey level 100, and the rest of it is
  // skipped. The pale edges of smoothed letters do not count.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width() && !rows[y]; ++x) rows[y] = qGray(image.pixel(x, y)) < 100;
  return rows;
}

TEST_F(Look, TheSixthLineOfTheGreetingStandsWholeInsideItsLabel) {
  // Lines as far apart as the font's ascent and descent, without leading:
  // letters without descenders on the sixth line end above the bottom edge.
  // Such letters leave a blank row between the lines, too.
  std::string words;
  // Sixty words are meant to be more than the label can hold, so its lower edge decides how many
  // lines show.
  for (int i = 0; i < 60; ++i) words += "mmmm ";
  model.SetCaption(F_Principale::L_Saluto, words);
  const std::vector<bool> ink = InkRows(Widget(F_Principale::L_Saluto));
  int lines = 0;
  // A line begins at an inked row whose upper neighbour is blank or missing. Rows of blank, ink,
  // ink, blank, ink count as two lines.
  for (std::size_t y = 0; y < ink.size(); ++y) lines += ink[y] && (y == 0 || !ink[y - 1]);
  EXPECT_EQ(lines, 6);
  // The sixth line's letters come down near the edge and end above it.
  const int height = static_cast<int>(ink.size());
  // Searches upwards from the bottom for the lowest inked row. For a label 150 rows high it must
  // lie between 139 and 148: near the edge, yet with at least one blank row beneath it.
  int last = height - 1;
  while (last > 0 && !ink[last]) --last;
  EXPECT_GT(last, height - 12);
  EXPECT_LT(last, height - 1);
}

// An object without an accessible interface gives a placeholder text, so the comparison fails with
// a readable message and no null pointer is followed.
QString SpokenName(QObject* object) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(object);
  return a ? a->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

TEST_F(Look, ScreenReadersHearEachBoxByItsLabelAndTheAnswerBoxByTheQuestion) {
  using namespace F_Principale;
  EXPECT_EQ(SpokenName(Widget(T_Nome)), "Mi Chiamo");
  EXPECT_EQ(SpokenName(Widget(T_Difficolta)), "Addendi o fattori fino a");
  EXPECT_EQ(SpokenName(Widget(T_Numero)), "Voglio fare operazioni");
  EXPECT_EQ(SpokenName(Widget(Cm_Si)), "SI !");
  EXPECT_EQ(SpokenName(Widget(L_Pronto)), "Sei pronto ora ?");
  EXPECT_EQ(SpokenName(Widget(O_Divisioni)), "Divisioni");
  const QString italianPicture = SpokenName(view.Picture());
  EXPECT_TRUE(italianPicture.contains("Pindolo")) << italianPicture.toStdString();

  // The command switches between the two languages, so this first call gives English and the
  // second one below brings Italian back for the quiz.
  view.Action(C_Lingua)->trigger();
  EXPECT_EQ(SpokenName(Widget(T_Nome)), "My Name is");
  EXPECT_EQ(SpokenName(Widget(T_Numero)), "I want questions");
  EXPECT_EQ(SpokenName(Widget(Cm_Si)), "YES");
  EXPECT_NE(SpokenName(view.Picture()), italianPicture);

  view.Action(C_Lingua)->trigger();
  // Two numbers for each question: 0.5 and 0.3 make 6 and 4, then 0.2 and 0.75 make 3 and 8.
  platform.randoms = {0.5f, 0.3f, 0.2f, 0.75f};
  FocusOn(T_Numero);
  Box(T_Numero)->selectAll();
  // Five questions keep the quiz going after the first answer, so that the second question can be
  // heard in the same window.
  Type("5");
  Press(Qt::Key_Return);
  ASSERT_TRUE(WaitActive(WindowId::F_Imput));
  EXPECT_EQ(SpokenName(Widget(F_Imput::T_valore)), "Quanto fa 6 più 4?");
  Type("10");
  Press(Qt::Key_Return);
  // The spoken name has to follow the new question although the focus stays in the same box and
  // the window is not opened again.
  EXPECT_EQ(SpokenName(Widget(F_Imput::T_valore)), "Quanto fa 3 più 8?");
  EXPECT_EQ(SpokenName(Widget(F_Imput::Cm_Annulla)), "Esci");
}

}  // namespace
}  // namespace contabrio::testing
