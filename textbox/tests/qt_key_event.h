// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt Test's own way of handing a key with a text to the window system, as
// the platform hands a typed one; it alone passes the auto-repeat on. Qt's
// headers do not declare it.

#include <QEvent>
#include <QString>
#include <QWindow>

QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text, bool autorep, ushort count);
QT_END_NAMESPACE
