// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt_platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QLocale>
#include <QPushButton>
#include <QWidget>

#include "frame/author_settings.h"
#include "language/catalogue.h"
#include "windows/qt/qt_text.h"
#include "windows/qt/reader_events.h"

namespace contabrio::app {
namespace {

using view::ToQString;

// The trailing space counts: it is part of the six characters cut off before the address.
constexpr std::string_view kStart = "start ";

}  // namespace

// The box comes back unshown. It has a Qt parent as well as the unique_ptr, so drop it while that
// parent lives, or both delete it.
std::unique_ptr<QMessageBox> MakeMessageBox(std::string_view text, Buttons buttons,
                                            std::string_view title) {
  // Over the window that has the input, so that it never hides behind it.
  QWidget* over = QApplication::activeModalWidget();
  if (!over) over = QApplication::activeWindow();
  auto box = std::make_unique<QMessageBox>(over);
  // The messages and their buttons never switch language: a screen reader
  // is told they are Italian (the box's culture on Windows).
  box->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
  box->setIcon(QMessageBox::NoIcon);
  box->setWindowTitle(ToQString(title));
  // Otherwise Qt would guess the format and could render text that looks like markup.
  box->setTextFormat(Qt::PlainText);
  box->setText(ToQString(text));
  if (buttons == Buttons::Ok) {
    QPushButton* ok = box->addButton(ToQString(language::kOk), QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
  } else {
    QPushButton* yes = box->addButton(ToQString(language::kYesButton), QMessageBox::YesRole);
    box->addButton(ToQString(language::kNoButton), QMessageBox::NoRole);
    // With no escape button named, Qt takes the single NoRole button, so Escape answers No.
    box->setDefaultButton(yes);
  }
  return box;
}

std::optional<QUrl> LaunchTarget(std::string_view commandLine) {
  // The whole line must match; a shared prefix is not enough.
  if (commandLine != author::kMailCommand && commandLine != author::kWebCommand)
    return std::nullopt;
  if (!commandLine.starts_with(kStart)) return std::nullopt;
  QUrl url(ToQString(commandLine.substr(kStart.size())), QUrl::StrictMode);
  // Strict parsing still accepts relative text: "page.html" is valid but has no scheme, so it is
  // refused here.
  if (!url.isValid() || url.scheme().isEmpty()) return std::nullopt;
  return url;
}

// The opener must hold a function, since calling an empty std::function throws.
QtPlatform::QtPlatform(Opener opener) : opener_(std::move(opener)) {}

QtPlatform::Opener QtPlatform::DesktopOpener() {
  return [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

Answer QtPlatform::MessageBox(std::string_view text, Buttons buttons, std::string_view title) {
  std::unique_ptr<QMessageBox> box = MakeMessageBox(text, buttons, title);
  // Where a reader hears only the button that takes the focus.
  view::SayWhenFocused(box.get(), [text = box->text()] { return text; });
  // Runs a nested event loop, so events are still handled until the box closes.
  box->exec();
  if (buttons == Buttons::Ok) return Answer::Ok;
  QAbstractButton* pressed = box->clickedButton();
  // A null button counts as No, so only a real press of Yes confirms.
  return pressed && box->buttonRole(pressed) == QMessageBox::YesRole ? Answer::Yes : Answer::No;
}

void QtPlatform::Launch(std::string_view commandLine) {
  if (std::optional<QUrl> url = LaunchTarget(commandLine)) opener_(*url);
}

void QtPlatform::EndProgram() {
  for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
  // This only asks the event loop to return; the caller's code still runs on afterwards.
  QCoreApplication::exit(0);
}

}  // namespace contabrio::app
