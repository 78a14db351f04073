// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping the widgets in step with the model: every change the model reports
// is written into the widget that shows it.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <span>

#include "language/catalogue.h"
#include "language/language.h"
#include "language/spoken.h"
#include "textbox/text_box.h"
#include "textbox/text_box_accessible.h"
#include "windows/qt/accessibility.h"
#include "windows/qt/look.h"
#include "windows/qt/reader_events.h"
#include "windows/qt/view.h"

namespace contabrio::view {
namespace {

// The author text is kept with CR LF line ends; Qt's documents want LF.
QString PlainLines(const std::string& text) {
  QString lines = ToQString(text);
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return lines;
}

void SetPlainLines(QTextEdit& edit, const std::string& text, Qt::Alignment alignment) {
  edit.setPlainText(PlainLines(text));
  QTextCursor all(edit.document());
  all.select(QTextCursor::Document);
  QTextBlockFormat lines;
  lines.setAlignment(alignment);
  all.mergeBlockFormat(lines);
  edit.moveCursor(QTextCursor::Start);
}

// Qt tells a reader of every name and description set, changed or not.
void SetName(QWidget& widget, const QString& name) {
  if (widget.accessibleName() != name) widget.setAccessibleName(name);
}
void SetDescription(QWidget& widget, const QString& description) {
  if (widget.accessibleDescription() != description) widget.setAccessibleDescription(description);
}

// A control's name changed under the focus (its window filled in as it
// takes the focus, the language switched): a reader that heard the old one
// is told the new. Not the answer box, whose new name, the next question,
// is announced.
void NameChanged(QWidget& widget) {
  if (widget.hasFocus()) FocusedNameChanged(&widget);
}

}  // namespace

void View::Refresh(ControlId id) {
  Built* built = Find(id.window);
  if (!built || !model_.Exists(id.window)) return;
  const ControlDesign& c = model_.Design(id);
  const std::string* content = model_.Peek(id);
  if (!content) return;
  QObject* object = built->controls[id.index];
  switch (c.kind) {
    case ControlKind::Label:
      static_cast<QLabel*>(object)->setText(ToQString(*content));
      if (c.has(flag::kAutoSize)) FitToText(id);
      RefreshNames(id.window);
      // Said once the model has written all of what is new (a question
      // writes both operands).
      if (c.has(flag::kAnnounced) && built->window->isVisible() && !built->announcing) {
        built->announcing = true;
        QTimer::singleShot(0, built->window.get(), [this, id] { Announce(id); });
      }
      break;
    case ControlKind::TextBox:
      if (auto* line = qobject_cast<TextBox*>(object)) {
        // Only a text the box does not show is written: writing back the
        // text the player has just typed would move the caret.
        QString text = ToQString(*content);
        if (line->text() != text) line->setText(text);
      } else if (auto* edit = qobject_cast<QTextEdit*>(object)) {
        if (edit->toPlainText() != PlainLines(*content))
          SetPlainLines(*edit, *content, AlignmentFor(c.align));
      }
      break;
    case ControlKind::CommandButton:
      if (auto* button = static_cast<QPushButton*>(object); button->text() != ToQString(*content)) {
        button->setText(ToQString(*content));
        NameChanged(*button);
      }
      break;
    case ControlKind::OptionButton:
      if (auto* option = static_cast<QRadioButton*>(object);
          option->text() != ToQString(*content)) {
        option->setText(ToQString(*content));
        NameChanged(*option);
      }
      RefreshOptions(id.window);
      break;
    case ControlKind::Frame:
      // The frame shows no caption; it names the group to a screen reader.
      if (!c.spokenName) SetName(*static_cast<QWidget*>(object), ToQString(*content));
      break;
    case ControlKind::Menu: static_cast<QMenu*>(object)->setTitle(ToQString(*content)); break;
    case ControlKind::MenuItem:
      static_cast<QAction*>(object)->setText(ToQString(*content));
      // A menu item may switch the language of every spoken text.
      for (int w = 0; w < kWindowCount; ++w) RefreshNames(static_cast<WindowId>(w));
      break;
  }
}

void View::RefreshOptions(WindowId window) {
  Built* built = Find(window);
  if (!built) return;
  const auto& controls = model_.Design(window).controls;
  // An exclusive group cannot uncheck its checked button: check the one the
  // model has selected, and Qt clears the rest.
  for (std::uint8_t i = 0; i < controls.size(); ++i)
    if (controls[i].kind == ControlKind::OptionButton && model_.Value({window, i}) == -1)
      static_cast<QRadioButton*>(built->controls[i])->setChecked(true);
}

void View::RefreshNames(WindowId window) {
  Built* built = Find(window);
  if (!built || !model_.Exists(window)) return;
  const WindowDesign& design = model_.Design(window);
  const bool italian = language::ItalianTest(model_);
  auto spokenCaption = [this, window](std::uint8_t i) {
    const std::string* caption = model_.Peek({window, i});
    return caption ? ToQString(language::SpokenLabel(*caption)) : QString();
  };
  for (std::uint8_t i = 0; i < design.controls.size(); ++i) {
    const ControlDesign& c = design.controls[i];
    auto* widget = qobject_cast<QWidget*>(built->controls[i]);
    if (!widget || c.kind == ControlKind::Menu || c.kind == ControlKind::MenuItem) continue;
    if (c.spokenName) {
      const QString name = ToQString(c.spokenName(model_));
      if (c.kind == ControlKind::TextBox) textbox::NameAlone(widget);
      SetName(*widget, name);
    } else if (c.kind == ControlKind::Label) {
      SetName(*widget, spokenCaption(i));
    } else if (!c.namedBy.empty()) {
      QStringList parts;
      for (std::uint8_t label : c.namedBy) parts << spokenCaption(label);
      const QString name = parts.join(QLatin1Char(' ')).simplified();
      if (widget->accessibleName() != name) {
        widget->setAccessibleName(name);
        NameChanged(*widget);
      }
    }
    if (widget == greeter_ && design.greeting)
      SetDescription(*widget, ToQString(design.greeting(model_)));
    else if (c.spokenDescription)
      SetDescription(*widget, ToQString(c.spokenDescription(model_)));
  }
  if (design.description) {
    // Said with the control that has the focus as the window shows: a reader
    // says it as the window arrives, and again where the player asks where
    // the focus is, which for a window's own description it does not.
    const std::vector<std::uint8_t> stops = TabStops(design);
    QWidget* said =
        stops.empty() ? built->window.get() : qobject_cast<QWidget*>(built->controls[stops[0]]);
    SetDescription(*said, ToQString(design.description(model_)));
  }
  SetSpokenLanguage(built->window.get(), italian);
  if (design.mascot && picture_)
    SetName(*picture_, ToQString(language::kMascotDescription.in(italian)));
}

void View::Announce(ControlId label) {
  Built* built = Find(label.window);
  if (!built) return;
  built->announcing = false;
  if (!built->window->isVisible() || !announcement_) return;
  const auto& controls = model_.Design(label.window).controls;
  for (std::uint8_t box = 0; box < controls.size(); ++box)
    for (std::uint8_t namer : controls[box].namedBy)
      if (namer == label.index) {
        announcement_->Say(Widget({label.window, box})->accessibleName());
        return;
      }
}

void View::FitToText(ControlId id) {
  auto* label = qobject_cast<QLabel*>(Widget(id));
  if (!label) return;
  const ControlDesign& c = model_.Design(id);
  const QRect box = Pixels(c.box);
  const QSize fit = label->sizeHint();
  QRect r(box.topLeft(), fit);
  // A centred label keeps its centre, the others their left edge.
  if (c.align == Align::Center)
    r.moveLeft(box.center().x() - fit.width() / 2);
  else if (c.align == Align::Right)
    r.moveRight(box.right());
  label->setGeometry(r);
}

void View::WindowCaptionChanged(WindowId window) {
  if (FormWindow* w = Window(window)) w->setWindowTitle(ToQString(model_.Caption(window)));
}

void View::ControlChanged(ControlId control) { Refresh(control); }

void View::WindowShown(WindowId window) {
  // The other windows, their pictures and fonts are built the first time
  // they show, not when the model creates them; the icon and the pointers
  // wait until the first frame is on screen.
  FormWindow& w = Build(window, Finish::AfterFirstFrame);
  std::optional<ControlId> focus = model_.Focus();
  if (focus && focus->window == window) FocusMoved(*focus);
  if (model_.Design(window).greeting && !greeted_ && focus && focus->window == window) {
    greeted_ = true;
    greeter_ = Widget(*focus);
  }
  RefreshNames(window);
  w.ShowFromModel();
}

void View::WindowHidden(WindowId window) {
  FormWindow* w = Window(window);
  if (!w) return;
  w->hide();
  // What it announced is over: a reader's review finds no stale question.
  if (announcement_)
    for (const ControlDesign& c : model_.Design(window).controls)
      if (c.has(flag::kAnnounced)) {
        announcement_->hide();
        break;
      }
  // The window under it takes input again.
  if (!model_.Ended())
    if (FormWindow* next = Window(model_.InputWindow()); next && next->isVisible())
      next->activateWindow();
}

void View::FocusMoved(ControlId control) {
  if (QWidget* w = Widget(control)) w->setFocus(Qt::OtherFocusReason);
}

void View::ProgramEnded() {
  for (Built& b : windows_)
    if (b.window) b.window->hide();
}

}  // namespace contabrio::view
