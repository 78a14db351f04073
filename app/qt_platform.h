// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The platform services of the real program: Qt message boxes, the desktop's
// handler for the two author links, the clock-seeded random source, and the
// end of the program.

#include <QMessageBox>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "frame/clock_random.h"
#include "frame/platform.h"

namespace contabrio::app {

// A message box with the program's text, buttons and title and no icon. Its
// buttons read in Italian like its texts: "OK", or "Sì" (the default) and "No".
std::unique_ptr<QMessageBox> MakeMessageBox(std::string_view text, Buttons buttons,
                                            std::string_view title);

// The address a command line asks to open: what follows "start ", for the
// two command lines of the author window only.
std::optional<QUrl> LaunchTarget(std::string_view commandLine);

class QtPlatform : public Platform {
 public:
  using Opener = std::function<bool(const QUrl&)>;
  // The opener hands an address to the desktop; tests pass their own.
  explicit QtPlatform(Opener opener = DesktopOpener());

  void SeedRandom() override { random_.SeedRandom(); }
  float NextRandom() override { return random_.NextRandom(); }
  Answer MessageBox(std::string_view text, Buttons buttons, std::string_view title) override;
  // Opens the address with the desktop's own handler, without a command
  // interpreter and without waiting. When nothing can open it, nothing happens.
  void Launch(std::string_view commandLine) override;
  // Hides every window and leaves the event loop.
  void EndProgram() override;

  static Opener DesktopOpener();

 private:
  ClockRandom random_;
  Opener opener_;
};

}  // namespace contabrio::app
