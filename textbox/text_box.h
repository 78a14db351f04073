// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A one-line text box that stays quick whatever the length of its text.
//
// The box is the drawing half over a LineControl, which holds the text, the
// caret, undo and the keys. It behaves as a line edit does at the keyboard and the mouse, but lays
// out and draws only the part of the text it shows: a slice that starts at a scroll position kept
// in characters and reaches just past the box's right edge. A key typed at the end of a mebibyte of
// text lays out a few dozen characters, and a blink of the caret repaints the caret alone from the
// slice already laid out. The whole text stays in the box; only plain string
// work (a copy, a comparison) ever goes over all of it.

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QPoint>
#include <QString>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "textbox/line_control.h"

class QMenu;

namespace contabrio::textbox {

class TextBox : public QWidget {
  Q_OBJECT
 public:
  // The commands of the box's context menu, whose captions the owner gives
  // in the display language.
  enum class Command { Undo, Redo, Cut, Copy, Paste, Delete, SelectAll };
  using Captions = std::function<QString(Command)>;
  // Whether the window gives a key to a command of its own, which then wins
  // over the box's.
  using TakenKey = std::function<bool(const QKeySequence&)>;

  explicit TextBox(QWidget* parent = nullptr);
  ~TextBox() override;

  QString text() const { return control_.text(); }
  // The editing half, for the accessible interface.
  LineControl& control() { return control_; }
  const LineControl& control() const { return control_; }
  // Replaces the whole text as the program does, not the player: the caret
  // goes to the end, the undo history is cleared, textEdited is not sent.
  void setText(const QString& text);
  void clear() { setText(QString()); }

  // The longest text in UTF-16 units; longer text is cut.
  int maxLength() const { return control_.maxLength(); }
  void setMaxLength(int length) { control_.setMaxLength(length); }
  bool isReadOnly() const { return control_.isReadOnly(); }
  void setReadOnly(bool readOnly);
  // The horizontal alignment of a text that fits; the text is centred
  // vertically.
  Qt::Alignment alignment() const { return alignment_; }
  void setAlignment(Qt::Alignment alignment);
  void setCaptions(Captions captions) { captions_ = std::move(captions); }
  // The context menu shows for each command the first of its keys that the
  // window leaves to the box, or none.
  void setTakenKey(TakenKey taken) { takenKey_ = std::move(taken); }

  int cursorPosition() const { return control_.cursor(); }
  void setCursorPosition(int position) { control_.setCursorPosition(position); }
  // Selects `length` units from `start`; a negative length selects backwards,
  // leaving the caret at the start of the selection.
  void setSelection(int start, int length) { control_.setSelection(start, length); }
  bool hasSelectedText() const { return control_.hasSelectedText(); }
  QString selectedText() const { return control_.selectedText(); }
  int selectionStart() const { return control_.selectionStart(); }
  int selectionEnd() const { return control_.selectionEnd(); }
  void selectAll() { control_.selectAll(); }
  void deselect() { control_.deselect(); }
  // The caret to the start or end; with `mark` the selection reaches there.
  void home(bool mark) { control_.MoveCursor(0, mark); }
  void end(bool mark) { control_.MoveCursor(control_.size(), mark); }

  // Inserts text at the caret in place of the selection, as the player's
  // typing does (textEdited follows).
  void insert(const QString& text) { control_.insert(text); }
  // Replaces units [start, end) as the player would (textEdited follows);
  // for the accessibility interface.
  void replace(int start, int end, const QString& text) { control_.replace(start, end, text); }
  bool isUndoAvailable() const { return control_.isUndoAvailable(); }
  bool isRedoAvailable() const { return control_.isRedoAvailable(); }

  // The context menu, not yet shown; the caller owns it.
  QMenu* createContextMenu();

  // The caret's rectangle, where a pointer at `point` would place the caret,
  // and the rectangle of the character at `position` (empty when the box does
  // not show it), all in the box's coordinates.
  QRect cursorRect() const;
  int positionAt(QPoint point) const;
  QRect characterRect(int position) const;
  // The grapheme and word boundaries the caret moves between.
  int nextGrapheme(int position) const { return control_.nextGrapheme(position); }
  int previousGrapheme(int position) const { return control_.previousGrapheme(position); }
  int nextWord(int position) const { return control_.nextWord(position); }
  int previousWord(int position) const { return control_.previousWord(position); }

  // How many characters the box has laid out since it was made: the measure
  // of its work, for the tests.
  qint64 laidOutCharacters() const { return laidOut_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 public slots:
  void undo() { control_.undo(); }
  void redo() { control_.redo(); }
  void copy() const { control_.copy(); }
  void cut() { control_.cut(); }
  void paste() { control_.paste(); }

 signals:
  // Any change of the text; textEdited only for the player's own edits
  // (typing, deleting, pasting, cutting, undo and redo).
  void textChanged(const QString& text);
  void textEdited(const QString& text);
  void cursorPositionChanged(int oldPosition, int newPosition);
  void selectionChanged();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // A laid-out piece of the text, units [from, to).
  struct Slice {
    int from = -1, to = -1;
    qreal width = 0;
    int context = 0;   // units laid out before `from`, not shown
    qreal startX = 0;  // where the slice's first unit stands in its layout
    std::unique_ptr<QTextLayout> layout;
  };

  // Every change of the control, told once.
  void Updated(const LineControl::Update& update);

  // Layout: the box's slice of the text and where it is scrolled to.
  QStyleOptionFrame FrameOption() const;
  QRect LineRect() const;
  int LineHeight() const;
  std::unique_ptr<QTextLayout> Lay(int from, int to, int context = 0) const;
  const Slice& SliceFrom(int from, qreal minimumWidth) const;
  int LayoutPosition(int position) const;
  int TextPosition(int layoutPosition) const;
  qreal Width(int from, int to) const;
  int StartBefore(int to, qreal width, qreal* measured) const;
  void UpdateScroll();
  void Invalidate();
  bool Whole() const;
  // The direction the text is laid out in.
  Qt::LayoutDirection Direction() const;
  // A long text from right to left: its slices go leftwards from a start at
  // the right edge, and every measure along a slice is taken from that edge.
  // Along() turns a layout's x into the distance from the slice's start, and
  // back; ScreenX() places a distance along the slice in the box.
  bool Mirrored() const;
  qreal Along(const Slice& s, qreal x) const;
  qreal LayoutX(const Slice& s, qreal along) const;
  qreal Axis(const QRect& line) const;
  qreal ScreenX(const QRect& line, qreal along) const;

  // Where the text an input method is shown starts.
  int SurroundingStart() const;

  // The caret's blinking and the scrolling of a drag past an edge.
  void RestartBlinking();
  void UpdateCaret();
  void DragTo(QPoint point);

  LineControl control_;
  Qt::Alignment alignment_ = Qt::AlignLeft;
  Captions captions_;
  TakenKey takenKey_;

  QString preedit_;
  int preeditCursor_ = 0;
  bool caretHidden_ = false;  // an input method asked for no caret
  QList<QTextLayout::FormatRange> preeditFormats_;

  int start_ = 0;     // the first unit of the slice shown
  qreal offset_ = 0;  // pixels of the slice left of the box's left edge
  mutable Slice slice_;
  mutable qint64 laidOut_ = 0;

  QBasicTimer blink_;
  bool caretOn_ = false;
  // The selection a focus change makes or drops is told to a screen reader
  // by the focus event itself; told also on its own, Orca reads the value
  // once before the box and once with it, and "not selected" as it leaves.
  bool focusSelection_ = false;
  QBasicTimer dragScroll_;
  bool dragging_ = false;
  QPoint dragPoint_;
  QElapsedTimer tripleClick_;  // since the last double click
  QPoint tripleClickAt_;
  int wordFrom_ = -1, wordTo_ = -1;  // the word double-clicked, while the button is held
};

}  // namespace contabrio::textbox
