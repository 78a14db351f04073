#include "windows/qt/look.h"

#include <QFontDatabase>
#include <QPixmap>
#include <QHash>
#include <cmath>

#include "assets/assets.h"

namespace contabrio::view {

QRect Pixels(const Twips& box) {
  return {Pixels(box.left), Pixels(box.top), Pixels(box.width), Pixels(box.height)};
}

QSize ClientSize(const WindowDesign& window) {
  return {Pixels(window.clientWidth), Pixels(window.clientHeight)};
}

QColor ToColor(Rgb rgb) { return QColor(rgb.red(), rgb.green(), rgb.blue()); }

Qt::Alignment AlignmentFor(Align align) {
  switch (align) {
    case Align::Left:
      return Qt::AlignLeft;
    case Align::Right:
      return Qt::AlignRight;
    case Align::Center:
      return Qt::AlignHCenter;
  }
  return Qt::AlignLeft;
}

QString InstalledFace(std::string_view face) {
  // Naming a face the system lacks makes Qt search every installed font for
  // a fallback, once per face: a few milliseconds of the first frame.
  // QFont::substitutes gives the stand-ins in lower case: the installed
  // names are looked up by their lower-case form.
  static const QHash<QString, QString> installed = [] {
    QHash<QString, QString> names;
    for (QString family : QFontDatabase::families()) {
      if (qsizetype foundry = family.indexOf(QLatin1String(" [")); foundry > 0)
        family.truncate(foundry);
      names.insert(family.toLower(), family);
    }
    return names;
  }();
  const QString design = ToQString(face);
  if (auto it = installed.constFind(design.toLower()); it != installed.constEnd()) return *it;
  for (const QString& standIn : QFont::substitutes(design))
    if (auto it = installed.constFind(standIn.toLower()); it != installed.constEnd()) return *it;
  return design;
}

QFont ToFont(const Font& font) {
  QFont f(InstalledFace(font.face));
  f.setPixelSize(static_cast<int>(std::lround(font.points * 4.0 / 3.0)));
  f.setBold(font.bold);
  f.setItalic(font.italic);
  return f;
}

void InstallFontStandIns() {
  // Liberation and Arimo/Tinos share Arial's and Times New Roman's metrics;
  // MS Sans Serif is close to Arial in width. The two Lucida faces and Arial
  // Black have no metric twin: these stand-ins keep their look and width.
  QFont::insertSubstitutions("Arial", {"Liberation Sans", "Arimo", "Helvetica"});
  QFont::insertSubstitutions("Times New Roman", {"Liberation Serif", "Tinos", "Times"});
  QFont::insertSubstitutions("MS Sans Serif",
                             {"Microsoft Sans Serif", "Liberation Sans", "Arimo", "Arial"});
  QFont::insertSubstitutions("Arial Black", {"Liberation Sans", "Arimo", "Arial"});
  QFont::insertSubstitutions("Lucida Handwriting", {"Z003", "URW Chancery L", "DejaVu Serif"});
  QFont::insertSubstitutions("Lucida Sans", {"Lucida Sans Unicode", "DejaVu Sans", "Verdana"});
}

QCursor ToCursor(Pointer pointer) {
  const assets::PointerImage image = assets::PointerImageFor(pointer);
  if (image.isStandard()) return QCursor(Qt::ArrowCursor);
  return QCursor(QPixmap(ToQString(image.path)), image.hotX, image.hotY);
}

}  // namespace contabrio::view
