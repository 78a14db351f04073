// The floor of Qt Widgets for our main window: a bare program that builds by
// hand what the main window shows — a frameless fixed window, a menu bar with
// one menu of four items, the 173 x 230 mascot, six labels and a frame (eight
// QFrame widgets with the picture), three line edits, four radio buttons in
// a group, one push button — in the same places, texts, fonts and colours.
// Nothing else: no window model, no design tables, no other windows, no
// icon, no pointers. The start-up benchmark runs it side by side with the
// program; what the program costs beyond it is our own doing.
//
// The fonts are named by the families they resolve to on Debian (the
// program asks for Arial, Times New Roman and Lucida Handwriting and maps
// them to these), so that both draw the same glyphs.

#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <string_view>

#include "language/catalogue.h"

#ifdef CONTABRIO_FLOOR_MASCOT
#include "assets/assets.h"
#endif

namespace {

using namespace contabrio::language;

// 15 twips are one pixel.
constexpr int Px(int twips) { return (twips + 7) / 15; }
QRect Box(int left, int top, int width, int height) {
  return {Px(left), Px(top), Px(width), Px(height)};
}

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont Face(const char* family, int pixels) {
  QFont f(QString::fromLatin1(family));
  f.setPixelSize(pixels);
  f.setBold(true);
  return f;
}

QPalette Colours(QWidget* w, QPalette::ColorRole role, QColor colour) {
  QPalette p = w->palette();
  p.setColor(role, colour);
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QColor blue(0x00, 0x00, 0xFF);
  const QColor red(0xFF, 0x00, 0x00);
  const QFont window_font = Face("Liberation Sans", 24);
  const QFont option_font = Face("Liberation Sans", 16);

  QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
  window.setWindowTitle(Text(kMainCaption));

  auto* bar = new QMenuBar(&window);
  QMenu* menu = bar->addMenu(Text(kMenuCaption));
  menu->addAction(Text(kItalianMenuCaption));
  menu->addAction(Text(kAuthorItem))->setShortcut(QKeySequence(Qt::Key_F2));
  menu->addAction(Text(kInstructionsItem))->setShortcut(QKeySequence(Qt::Key_F1));
  menu->addAction(Text(kCloseItem))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  const int barHeight = bar->sizeHint().height();
  bar->setGeometry(0, 0, Px(9975), barHeight);
  window.setFixedSize(Px(9975), Px(6450) + barHeight);

  auto* client = new QWidget(&window);
  client->setGeometry(0, barHeight, Px(9975), Px(6450));
  client->setAutoFillBackground(true);
  client->setPalette(Colours(client, QPalette::Window, blue));
  client->setFont(window_font);

  auto* mascot = new QLabel(client);
#ifdef CONTABRIO_FLOOR_MASCOT
  mascot->setPixmap(QPixmap(Text(contabrio::assets::kMascot)));
#else
  QPixmap picture(173, 230);
  picture.fill(Qt::yellow);
  mascot->setPixmap(picture);
#endif
  mascot->setGeometry(0, 0, 173, 230);

  auto label = [&](std::string_view text, QRect box) {
    auto* l = new QLabel(Text(text), client);
    l->setGeometry(box);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
  };
  QLabel* greeting = label(kGreeting.italian, Box(2520, 120, 7335, 2415));
  greeting->setWordWrap(true);
  greeting->setFont(Face("Liberation Serif", 24));
  label(kName.italian, Box(2400, 2760, 2175, 375));
  label(kLargest.italian, Box(2400, 3360, 4335, 375));
  label(kQuestions.italian, Box(360, 3840, 5295, 495));
  label(kKind.italian, Box(360, 4560, 5295, 615));
  label(kReady.italian, Box(360, 5400, 3255, 615));

  auto edit = [&](const char* text, QRect box) {
    auto* e = new QLineEdit(QString::fromLatin1(text), client);
    e->setGeometry(box);
    e->setPalette(Colours(e, QPalette::Base, blue));
    return e;
  };
  QLineEdit* name = edit("", Box(5040, 2640, 4695, 585));
  name->setFont(Face("Z003", 24));
  name->setPalette(Colours(name, QPalette::Text, red));
  edit("10", Box(6840, 3360, 2895, 495))->setMaxLength(5);
  edit("1", Box(2640, 3840, 615, 495));

  auto* frame = new QFrame(client);
  frame->setGeometry(Box(6600, 4080, 2415, 2055));
  frame->setFont(option_font);
  auto* group = new QButtonGroup(frame);
  const std::string_view kinds[] = {kAdditions.italian, kSubtractions.italian,
                                    kMultiplications.italian, kDivisions.italian};
  const QRect boxes[] = {Box(240, 0, 1935, 375), Box(240, 480, 2055, 495),
                         Box(240, 1080, 2175, 375), Box(240, 1560, 2175, 375)};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QRadioButton(Text(kinds[i]), frame);
    b->setGeometry(boxes[i]);
    group->addButton(b, i);
  }
  group->button(0)->setChecked(true);

  auto* start = new QPushButton(Text(kStart.italian), client);
  start->setGeometry(Box(4200, 5400, 1335, 495));
  name->setFocus();

  window.show();
  return app.exec();
}
