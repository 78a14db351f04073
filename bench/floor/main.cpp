// The floor of Qt Widgets for our main window: a bare program that builds
// the same kinds and number of widgets by hand (a frameless fixed window,
// a menu of four items, the 173 x 230 mascot, eight labels, three line edits,
// four radio buttons in a group, one push button) with the same fonts and
// colours, and nothing else. No window model, no design tables, no other
// windows. The start-up benchmark runs it side by side with the program.

#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#ifdef CONTABRIO_FLOOR_MASCOT
#include "assets/assets.h"
#endif

namespace {

// 15 twips are one pixel.
QRect Px(int left, int top, int width, int height) {
  return {left / 15, top / 15, width / 15, height / 15};
}

QFont Face(const char* family, int points, bool bold = true) {
  QFont f(QString::fromLatin1(family));
  f.setPointSize(points);
  f.setBold(bold);
  return f;
}

QLabel* Label(QWidget* parent, const char* text, QRect box, const QFont* font = nullptr) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setGeometry(box);
  l->setWordWrap(true);
  if (font) l->setFont(*font);
  return l;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);

  QWidget window(nullptr, Qt::FramelessWindowHint);
  window.setWindowTitle(QStringLiteral("Contabrio floor"));
  window.setFont(Face("Arial", 18));
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, QColor(0x00, 0x00, 0xFF));
  palette.setColor(QPalette::WindowText, Qt::black);
  palette.setColor(QPalette::Base, QColor(0x00, 0x00, 0xFF));
  window.setPalette(palette);
  window.setAutoFillBackground(true);

  auto* bar = new QMenuBar(&window);
  QMenu* menu = bar->addMenu(QStringLiteral("&Principale"));
  menu->addAction(QStringLiteral("Change In English"));
  menu->addAction(QStringLiteral("&Autore"))->setShortcut(QKeySequence(Qt::Key_F2));
  menu->addAction(QStringLiteral("&Istruzioni"))->setShortcut(QKeySequence(Qt::Key_F1));
  menu->addAction(QStringLiteral("&Chiudi"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  const int barHeight = bar->sizeHint().height();
  bar->setGeometry(0, 0, 665, barHeight);
  window.setFixedSize(665, 430 + barHeight);

  auto* client = new QWidget(&window);
  client->setGeometry(0, barHeight, 665, 430);

  auto* mascot = new QLabel(client);
#ifdef CONTABRIO_FLOOR_MASCOT
  mascot->setPixmap(QPixmap(QString::fromUtf8(contabrio::assets::kMascot.data(),
                                               contabrio::assets::kMascot.size())));
#else
  QPixmap picture(173, 230);
  picture.fill(Qt::yellow);
  mascot->setPixmap(picture);
#endif
  mascot->setGeometry(0, 0, 173, 230);

  const QFont greeting = Face("Times New Roman", 18);
  const QFont options = Face("Arial", 12);
  const QFont handwriting = Face("Lucida Handwriting", 18);
  Label(client, "Ciao! Sono il topo Contabrio. Giochiamo con i numeri?",
        Px(2520, 120, 7335, 2415), &greeting);
  Label(client, "Il tuo nome:", Px(2400, 2760, 2175, 375));
  Label(client, "Il numero più grande:", Px(2400, 3360, 4335, 375));
  Label(client, "Quante domande:", Px(360, 3840, 5295, 495));
  Label(client, "Che operazioni vuoi fare?", Px(360, 4560, 5295, 615));
  Label(client, "Pronto?", Px(360, 5400, 3255, 615));
  Label(client, "Tipo di operazioni", Px(6600, 3900, 2415, 200), &options);
  Label(client, "", Px(6600, 6200, 2415, 200), &options);

  auto* name = new QLineEdit(client);
  name->setGeometry(Px(5040, 2640, 4695, 585));
  name->setFont(handwriting);
  auto* largest = new QLineEdit(QStringLiteral("10"), client);
  largest->setGeometry(Px(6840, 3360, 2895, 495));
  largest->setMaxLength(5);
  auto* count = new QLineEdit(QStringLiteral("1"), client);
  count->setGeometry(Px(2640, 3840, 615, 495));

  auto* frame = new QWidget(client);
  frame->setGeometry(Px(6600, 4080, 2415, 2055));
  auto* group = new QButtonGroup(frame);
  const char* kinds[] = {"Addizioni", "Sottrazioni", "Moltiplicazioni", "Divisioni"};
  const int tops[] = {0, 480, 1080, 1560};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QRadioButton(QString::fromLatin1(kinds[i]), frame);
    b->setGeometry(Px(240, tops[i], 2175, 495));
    b->setFont(options);
    group->addButton(b, i);
  }
  group->button(0)->setChecked(true);

  auto* start = new QPushButton(QStringLiteral("SI !"), client);
  start->setGeometry(Px(4200, 5400, 1335, 495));
  start->setDefault(true);

  window.show();
  return app.exec();
}
