// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

namespace contabrio::view {

// Something new for a screen reader to say where the focus stays, as a
// notification: Orca announces an accessible of that role each time it
// shows. A changed name alone is not heard: Qt 6.4's bridge sends the
// object in place of the new name with the event, and Orca drops it ("bad
// content sent to speak()"). Draws nothing and takes neither the focus nor
// the mouse.
class Announcement : public QWidget {
  Q_OBJECT
 public:
  explicit Announcement(QWidget* parent);
  // Shown afresh with the text as its name, so that it is read once.
  void Say(const QString& text);

 protected:
  void paintEvent(QPaintEvent*) override {}
};

}  // namespace contabrio::view
