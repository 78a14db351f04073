// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/qt/look.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QSet>
#include <QStyleOption>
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
    case Align::Left: return Qt::AlignLeft;
    case Align::Right: return Qt::AlignRight;
    case Align::Center: return Qt::AlignHCenter;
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

namespace {

// A dotted line in the inverse of the colour it is drawn on, as the Windows
// focus rectangle inverts what lies under it.
void DrawFocusRectangle(QPainter& painter, const QRect& rect, const QColor& under) {
  QPen dots(QColor(255 - under.red(), 255 - under.green(), 255 - under.blue()), 1,
            Qt::CustomDashLine, Qt::FlatCap);
  dots.setDashPattern({1, 1});
  dots.setCosmetic(true);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(dots);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect.adjusted(0, 0, -1, -1));
  painter.restore();
}

// The platform's style with a focus rectangle that shows on every window's
// colours, whether the focus came by keyboard or mouse. The style's own, a
// pale tint of the highlight colour, vanishes on the main window's blue, and
// on push buttons it draws none.
class FocusStyle : public QProxyStyle {
 public:
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element != PE_FrameFocusRect) {
      QProxyStyle::drawPrimitive(element, option, painter, widget);
      return;
    }
    DrawFocusRectangle(*painter, option->rect,
                       option->palette.color(widget ? widget->backgroundRole() : QPalette::Window));
  }

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_PushButton && (option->state & State_HasFocus))
      DrawFocusRectangle(*painter, subElementRect(SE_PushButtonFocusRect, option, widget),
                         option->palette.color(QPalette::Button));
  }
};

}  // namespace

void InstallFocusStyle() {
  static const bool installed = (QApplication::setStyle(new FocusStyle), true);
  Q_UNUSED(installed);
}

QCursor ToCursor(Pointer pointer) {
  const assets::PointerImage image = assets::PointerImageFor(pointer);
  if (image.isStandard()) return QCursor(Qt::ArrowCursor);
  return QCursor(QPixmap(ToQString(image.path)), image.hotX, image.hotY);
}

}  // namespace contabrio::view
