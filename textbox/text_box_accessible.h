// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a text box is to a screen reader: an editable text, its text, caret
// and selection read and edited, each boundary read by the box's control.

#include <QAccessibleInterface>
#include <QString>
#include <QWidget>

namespace contabrio::textbox {

// A factory's answer for a text box (QAccessible::installFactory): the
// box's interface where `key` names TextBox's class and `object` is one,
// nullptr for any other. For a program's own factory to ask first.
QAccessibleInterface* AccessibleTextBox(const QString& key, QObject* object);

// Installs a factory that asks AccessibleTextBox alone, for a program with
// no factory of its own. Once per program; later calls do nothing.
void InstallAccessibleTextBox();

// Has a box named by its accessible name alone: a screen reader that finds labels in a
// "labelled by" relation reads them instead of the name, and Orca reads only
// one of them. The labels keep their own relation to the box, so that they
// are not read once more on their own as the window shows.
void NameAlone(QWidget* box);

}  // namespace contabrio::textbox
