// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/qt/announcement.h"

#include "windows/qt/reader_events.h"

namespace contabrio::view {

Announcement::Announcement(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Announcement"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(0, 0, 1, 1);
  hide();
}

void Announcement::Say(const QString& text) {
  hide();
  setAccessibleName(text);
  show();
  // Where a reader hears no notification show, it is raised as one.
  SayNow(text);
}

}  // namespace contabrio::view
