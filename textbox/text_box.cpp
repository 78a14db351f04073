// SPDX-License-Identifier: GPL-3.0-or-later
#include "textbox/text_box.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextCharFormat>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace contabrio::textbox {
namespace {

// How far apart two points are, across and down: in 64 bits, since a
// window system may hand a point anywhere in the range of an int.
qint64 ManhattanDistance(QPoint a, QPoint b) {
  return std::abs(qint64(a.x()) - b.x()) + std::abs(qint64(a.y()) - b.y());
}

// The space a line edit keeps between its frame's contents and the text.
constexpr int kHorizontalMargin = 2;
// Texts up to this length are laid out whole and scroll pixel by pixel as a
// line edit's do; a longer one is laid out a slice at a time.
constexpr int kWholeText = 1024;
// The most units one slice lays out, should its characters have no width:
// a thousand combining accents take Qt some milliseconds to lay out.
constexpr int kLongestSlice = 1024;
// How far around the caret an input method is shown the text.
constexpr int kSurrounding = 512;
// The pace of the scrolling while a drag is held past an edge.
constexpr int kDragScrollMs = 50;

// A line edit shows control characters and line breaks as spaces, one for
// one, so that positions in the text and in its picture stay the same.
void ShowControlsAsSpaces(QString& text) {
  for (QChar& c : text) {
    const char16_t u = c.unicode();
    if ((u < 0x20 && u != u'\t') || u == QChar::LineSeparator || u == QChar::ParagraphSeparator ||
        u == QChar::ObjectReplacementCharacter)
      c = QChar(u' ');
  }
}

// The caption with the first of the command's keys that nothing else takes.
QString WithShortcut(const QString& caption, QKeySequence::StandardKey key,
                     const TextBox::TakenKey& taken) {
  for (const QKeySequence& keys : QKeySequence::keyBindings(key))
    if (!taken || !taken(keys))
      return caption + QLatin1Char('\t') + keys.toString(QKeySequence::NativeText);
  return caption;
}

}  // namespace

TextBox::TextBox(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  setAttribute(Qt::WA_MacShowFocusRect);
  // Styles that light up a line edit under the pointer (the Windows ones) do
  // the same for the box.
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::IBeamCursor);
  setAcceptDrops(true);
  setBackgroundRole(QPalette::Base);
  setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
  connect(QGuiApplication::styleHints(), &QStyleHints::cursorFlashTimeChanged, this, [this] {
    if (hasFocus()) RestartBlinking();
  });
  connect(&control_, &LineControl::updated, this, &TextBox::Updated);
}

TextBox::~TextBox() = default;

// ---- The text and the caret, as the program sets them.

void TextBox::setText(const QString& text) {
  preedit_.clear();
  start_ = 0;
  offset_ = 0;
  control_.setText(text);
  // The same text, caret and selection: still shown afresh, the preedit gone.
  Invalidate();
  UpdateScroll();
  update();
}

void TextBox::setReadOnly(bool readOnly) {
  if (control_.isReadOnly() == readOnly) return;
  control_.setReadOnly(readOnly);
  setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
  RestartBlinking();
  update();
}

void TextBox::setAlignment(Qt::Alignment alignment) {
  alignment_ = alignment & Qt::AlignHorizontal_Mask;
  UpdateScroll();
  update();
}

void TextBox::Updated(const LineControl::Update& u) {
  const int cursor = control_.cursor();
  const bool moved = u.oldCursor != cursor;
  const bool selection =
      std::minmax(u.oldCursor, u.oldAnchor) != std::minmax(cursor, control_.anchor());
  if (u.textChanged) {
    Invalidate();
    if (u.wholeText) {
      QAccessibleTextUpdateEvent changed(this, 0, u.removed, u.inserted);
      QAccessible::updateAccessibility(&changed);
    } else {
      if (!u.removed.isEmpty()) {
        QAccessibleTextRemoveEvent gone(this, u.position, u.removed);
        QAccessible::updateAccessibility(&gone);
      }
      if (!u.inserted.isEmpty()) {
        QAccessibleTextInsertEvent added(this, u.position, u.inserted);
        QAccessible::updateAccessibility(&added);
      }
    }
  }
  if (u.textChanged || moved || selection) UpdateScroll();
  if (u.byPlayer || moved) RestartBlinking();
  if (moved) {
    QAccessibleTextCursorEvent caret(this, cursor);
    QAccessible::updateAccessibility(&caret);
  }
  if (selection && !focusSelection_) {
    QAccessibleTextSelectionEvent selected(this, selectionStart(), selectionEnd());
    QAccessible::updateAccessibility(&selected);
  }
  update();
  if (moved || selection) updateMicroFocus();
  if (moved) emit cursorPositionChanged(u.oldCursor, cursor);
  if (selection) emit selectionChanged();
  if (u.textChanged) emit textChanged(control_.text());
  if (u.byPlayer) emit textEdited(control_.text());
}

// ---- Keys.

void TextBox::keyPressEvent(QKeyEvent* event) {
  if (control_.processKey(event)) {
    event->accept();
  } else {
    // Enter, Esc, the arrows up and down and the rest go on to the window.
    event->ignore();
  }
}

bool TextBox::event(QEvent* e) {
  if (e->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(e);
    if (control_.usedAsShortcut(*key)) {
      key->accept();
      return true;
    }
  }
  return QWidget::event(e);
}

// ---- Input methods.

void TextBox::inputMethodEvent(QInputMethodEvent* e) {
  if (control_.isReadOnly()) {
    e->ignore();
    return;
  }
  const int n = control_.size();
  // Selections are given in the surrounding text the input method was shown.
  const int surrounding = SurroundingStart();
  if (!e->commitString().isEmpty() || e->replacementLength() > 0) {
    int from = selectionStart(), to = selectionEnd();
    if (e->replacementLength() > 0 || e->replacementStart() != 0) {
      // An input method hands on ranges it was given: anything may come.
      const qint64 start = qint64{control_.cursor()} + e->replacementStart();
      from = static_cast<int>(std::clamp<qint64>(start, 0, n));
      to = static_cast<int>(std::clamp<qint64>(start + e->replacementLength(), from, n));
    }
    preedit_.clear();
    control_.typeOver(from, to, e->commitString());
  } else if (!e->preeditString().isEmpty() && hasSelectedText()) {
    control_.removeSelection();
  }
  preedit_ = e->preeditString();
  preeditCursor_ = static_cast<int>(preedit_.size());
  preeditFormats_.clear();
  caretHidden_ = false;
  for (const QInputMethodEvent::Attribute& a : e->attributes()) {
    if (a.type == QInputMethodEvent::Cursor) {
      preeditCursor_ = std::clamp(a.start, 0, static_cast<int>(preedit_.size()));
      caretHidden_ = a.length == 0;
    } else if (a.type == QInputMethodEvent::TextFormat) {
      const QTextCharFormat format = qvariant_cast<QTextFormat>(a.value).toCharFormat();
      const qint64 size = preedit_.size();
      const qint64 start = std::clamp<qint64>(a.start, 0, size);
      const qint64 length = std::clamp<qint64>(qint64{a.start} + a.length, start, size) - start;
      if (format.isValid() && length > 0)
        preeditFormats_.append({static_cast<int>(start), static_cast<int>(length), format});
    } else if (a.type == QInputMethodEvent::Selection && preedit_.isEmpty()) {
      const qint64 start = std::clamp<qint64>(qint64{surrounding} + a.start, 0, n);
      control_.setSelection(static_cast<int>(start),
                            static_cast<int>(std::clamp<qint64>(a.length, -start, n - start)));
    }
  }
  if (!preedit_.isEmpty() && preeditFormats_.isEmpty()) {
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    preeditFormats_.append({0, static_cast<int>(preedit_.size()), underline});
  }
  Invalidate();
  UpdateScroll();
  RestartBlinking();
  update();
  updateMicroFocus();
  e->accept();
}

int TextBox::SurroundingStart() const {
  const int cursor = control_.cursor();
  return cursor - kSurrounding <= 0 ? 0 : previousGrapheme(cursor - kSurrounding + 1);
}

QVariant TextBox::inputMethodQuery(Qt::InputMethodQuery query) const {
  const int n = static_cast<int>(control_.text().size());
  // The surrounding text is a window around the caret, never the whole text.
  const int from = SurroundingStart();
  const int to = control_.cursor() + kSurrounding >= n
                     ? n
                     : nextGrapheme(control_.cursor() + kSurrounding - 1);
  switch (query) {
    case Qt::ImEnabled: return isEnabled() && !control_.isReadOnly();
    case Qt::ImCursorRectangle:
    case Qt::ImAnchorRectangle: return QRectF(cursorRect());
    case Qt::ImFont: return font();
    case Qt::ImCursorPosition: return control_.cursor() - from;
    case Qt::ImAnchorPosition: return std::clamp(control_.anchor(), from, to) - from;
    case Qt::ImSurroundingText: return control_.text().mid(from, to - from);
    case Qt::ImCurrentSelection: {
      const int s = std::clamp(selectionStart(), from, to),
                e = std::clamp(selectionEnd(), from, to);
      return control_.text().mid(s, e - s);
    }
    case Qt::ImMaximumTextLength: return control_.maxLength();
    case Qt::ImAbsolutePosition: return control_.cursor();
    case Qt::ImTextBeforeCursor: return control_.text().mid(from, control_.cursor() - from);
    case Qt::ImTextAfterCursor:
      return control_.text().mid(control_.cursor(), to - control_.cursor());
    case Qt::ImHints: return static_cast<int>(inputMethodHints());
    case Qt::ImReadOnly: return control_.isReadOnly();
    default: return QWidget::inputMethodQuery(query);
  }
}

// ---- Layout and scrolling.

// The frame as a line edit's: the style draws it and places the text in it.
QStyleOptionFrame TextBox::FrameOption() const {
  QStyleOptionFrame frame;
  frame.initFrom(this);
  frame.rect = contentsRect();
  frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
  frame.midLineWidth = 0;
  frame.state |= QStyle::State_Sunken;
  if (control_.isReadOnly()) frame.state |= QStyle::State_ReadOnly;
  frame.features = QStyleOptionFrame::None;
  return frame;
}

QRect TextBox::LineRect() const {
  const QStyleOptionFrame frame = FrameOption();
  const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &frame, this);
  const int height = LineHeight();
  return {r.x() + kHorizontalMargin, r.y() + (r.height() - height + 1) / 2,
          std::max(1, r.width() - 2 * kHorizontalMargin), height};
}

int TextBox::LineHeight() const {
  int height = fontMetrics().height();
  if (slice_.layout && slice_.layout->lineCount() > 0)
    height = std::max(height, static_cast<int>(std::lround(slice_.layout->lineAt(0).height())));
  return height;
}

Qt::LayoutDirection TextBox::Direction() const {
  return control_.hasDirection() ? control_.direction() : layoutDirection();
}

bool TextBox::Mirrored() const { return !Whole() && Direction() == Qt::RightToLeft; }

qreal TextBox::Along(const Slice& s, qreal x) const {
  return Mirrored() ? s.startX - x : x - s.startX;
}

qreal TextBox::LayoutX(const Slice& s, qreal along) const {
  return Mirrored() ? s.startX - along : along + s.startX;
}

qreal TextBox::Axis(const QRect& line) const { return line.x() + line.width() - 1; }

qreal TextBox::ScreenX(const QRect& line, qreal along) const {
  return Mirrored() ? Axis(line) - (along - offset_) : line.x() + along - offset_;
}

bool TextBox::Whole() const { return control_.text().size() <= kWholeText; }

void TextBox::Invalidate() {
  slice_.layout.reset();
  slice_.from = slice_.to = -1;
}

std::unique_ptr<QTextLayout> TextBox::Lay(int from, int to, int context) const {
  // The context before the slice is laid out with it and never shown: the
  // slice's first letter is joined to the one before it as in the text.
  from -= context;
  QString shown = control_.text().mid(from, to - from);
  ShowControlsAsSpaces(shown);
  const bool preedit =
      !preedit_.isEmpty() && control_.cursor() >= from + context && control_.cursor() <= to;
  if (preedit) shown.insert(control_.cursor() - from, preedit_);
  laidOut_ += shown.size();
  auto layout = std::make_unique<QTextLayout>(shown, font(), this);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setTextDirection(Direction());
  layout->setTextOption(option);
  layout->setCacheEnabled(true);
  if (preedit) {
    QList<QTextLayout::FormatRange> formats = preeditFormats_;
    for (QTextLayout::FormatRange& f : formats) f.start += control_.cursor() - from;
    layout->setFormats(formats);
  }
  layout->beginLayout();
  layout->createLine();
  layout->endLayout();
  return layout;
}

qreal TextBox::Width(int from, int to) const { return Lay(from, to)->lineAt(0).naturalTextWidth(); }

const TextBox::Slice& TextBox::SliceFrom(int from, qreal minimumWidth) const {
  const int n = static_cast<int>(control_.text().size());
  if (slice_.layout && slice_.from == from &&
      (slice_.width >= minimumWidth || slice_.to == n || slice_.to - slice_.from >= kLongestSlice))
    return slice_;
  if (Whole()) from = 0;
  // A first guess from the font's average width, doubled until the slice
  // reaches past the width wanted or the end of the text.
  const int average = std::max(1, fontMetrics().averageCharWidth());
  int length = Whole() ? n : std::max(32, static_cast<int>(minimumWidth) / average + 16);
  for (;;) {
    int to = std::min(n, from + length);
    if (to < n) {
      const int cut = previousGrapheme(to + 1);
      to = cut > from ? cut : nextGrapheme(from);
    }
    const int context = Whole() || from == 0 ? 0 : from - previousGrapheme(from);
    slice_.layout = Lay(from, to, context);
    slice_.from = from;
    slice_.to = to;
    slice_.context = context;
    const QTextLine line = slice_.layout->lineAt(0);
    slice_.startX = Mirrored() || context > 0 ? line.cursorToX(context) : 0;
    // The width of the slice alone, without its context.
    slice_.width = Mirrored() ? slice_.startX : line.naturalTextWidth() - slice_.startX;
    if (slice_.width >= minimumWidth || to == n || length >= kLongestSlice) break;
    length = std::min(kLongestSlice, length * 2);
  }
  return slice_;
}

int TextBox::LayoutPosition(int position) const {
  int p = position - slice_.from + slice_.context;
  if (!preedit_.isEmpty() && control_.cursor() >= slice_.from && control_.cursor() <= slice_.to) {
    if (position > control_.cursor())
      p += static_cast<int>(preedit_.size());
    else if (position == control_.cursor())
      p += preeditCursor_;
  }
  return p;
}

int TextBox::TextPosition(int layoutPosition) const {
  layoutPosition = std::max(0, layoutPosition - slice_.context);
  if (!preedit_.isEmpty() && control_.cursor() >= slice_.from && control_.cursor() <= slice_.to) {
    const int caret = control_.cursor() - slice_.from;
    if (layoutPosition > caret) {
      layoutPosition = std::max(caret, layoutPosition - static_cast<int>(preedit_.size()));
    }
  }
  return slice_.from + layoutPosition;
}

int TextBox::StartBefore(int to, qreal width, qreal* measured) const {
  // The latest start from which the text up to `to` is at least `width`
  // wide, found by laying out ever longer pieces before `to`.
  const int average = std::max(1, fontMetrics().averageCharWidth());
  int length = std::max(32, static_cast<int>(width) / average + 16);
  for (;;) {
    int from = std::max(0, to - length);
    if (from > 0) from = previousGrapheme(from + 1);
    *measured = Width(from, to);
    if (*measured >= width || from == 0 || length >= kLongestSlice) return from;
    length = std::min(kLongestSlice, length * 2);
  }
}

void TextBox::UpdateScroll() {
  const int n = static_cast<int>(control_.text().size());
  const qreal visible = LineRect().width();
  if (Whole()) {
    // As a line edit scrolls: pixels into the whole laid-out text.
    start_ = 0;
    const Slice& s = SliceFrom(0, 0);
    const QTextLine line = s.layout->lineAt(0);
    // Unrounded, so that the end of a text stands at the same place whether
    // the text is laid out whole or from a slice.
    const qreal used = s.width + 1;
    const qreal caret = line.cursorToX(LayoutPosition(control_.cursor()));
    if (used <= visible) {
      const Qt::Alignment align = QStyle::visualAlignment(Direction(), alignment_);
      if (align & Qt::AlignRight)
        offset_ = used - visible;
      else if (align & Qt::AlignHCenter)
        offset_ = std::floor((used - visible) / 2);
      else
        offset_ = 0;
    } else if (caret - offset_ >= visible) {
      offset_ = caret - visible + 1;
    } else if (caret - offset_ < 0 && offset_ < used) {
      offset_ = caret;
    } else if (used - offset_ < visible) {
      offset_ = used - visible + 1;
    } else {
      offset_ = std::max<qreal>(0, offset_);
    }
    return;
  }
  // A long text never fits: the view is a start in the text and pixels
  // into the slice laid out from there.
  // The position one pixel (or `more`) inside the right edge.
  auto caretAtRightEdge = [&](int position, qreal more = 0) {
    qreal measured = 0;
    start_ = StartBefore(position, visible, &measured);
    offset_ = std::max<qreal>(0, measured + more - visible + 1);
  };
  start_ = std::clamp(start_, 0, n);
  if (start_ > 0 && start_ < n && previousGrapheme(nextGrapheme(start_)) != start_)
    start_ = previousGrapheme(start_);
  offset_ = std::max<qreal>(0, offset_);
  if (control_.cursor() < start_) {
    start_ = control_.cursor();
    offset_ = 0;
    return;
  }
  const Slice& s = SliceFrom(start_, offset_ + visible);
  if (control_.cursor() > s.to) {
    caretAtRightEdge(control_.cursor());
    return;
  }
  const qreal caret = Along(s, s.layout->lineAt(0).cursorToX(LayoutPosition(control_.cursor())));
  if (caret - offset_ >= visible) {
    caretAtRightEdge(control_.cursor());
  } else if (caret - offset_ < 0) {
    start_ = control_.cursor();
    offset_ = 0;
  } else if (s.to == n && s.width + 1 - offset_ < visible) {
    // The end of the text is in sight: it stays at the right edge, as the
    // whole text's does.
    caretAtRightEdge(n, 1);
  }
}

QRect TextBox::cursorRect() const {
  const QRect line = LineRect();
  const Slice& s = SliceFrom(start_, offset_ + line.width());
  qreal along = 0;
  if (control_.cursor() >= s.from && control_.cursor() <= s.to)
    along = Along(s, s.layout->lineAt(0).cursorToX(LayoutPosition(control_.cursor())));
  else if (control_.cursor() > s.to)
    along = s.width;
  const int cx = static_cast<int>(std::lround(ScreenX(line, along)));
  const int width = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
  return {cx - 5, line.y(), width + 9, line.height() + 1};
}

int TextBox::positionAt(QPoint point) const {
  const QRect line = LineRect();
  // How far along the slice from its start, leftwards in a mirrored one.
  const qreal x =
      Mirrored() ? Axis(line) - qreal(point.x()) + offset_ : qreal(point.x()) - line.x() + offset_;
  if (x < 0 && start_ > 0) return previousGrapheme(start_);
  const Slice& s = SliceFrom(start_, offset_ + line.width());
  if (x > s.width && s.to < control_.text().size()) return s.to;
  // Far outside the slice, Qt's fixed-point sums would overflow.
  const qreal inside = std::clamp<qreal>(x, -1, s.width + 1);
  const int p =
      s.layout->lineAt(0).xToCursor(LayoutX(s, inside), QTextLine::CursorBetweenCharacters);
  return std::clamp(TextPosition(p), 0, static_cast<int>(control_.text().size()));
}

QRect TextBox::characterRect(int position) const {
  const QRect line = LineRect();
  const Slice& s = SliceFrom(start_, offset_ + line.width());
  if (position < s.from || position >= s.to) return {};
  const QTextLine l = s.layout->lineAt(0);
  const qreal x1 = ScreenX(line, Along(s, l.cursorToX(LayoutPosition(position))));
  const qreal x2 =
      ScreenX(line, Along(s, l.cursorToX(LayoutPosition(std::min(s.to, nextGrapheme(position))))));
  const int left = static_cast<int>(std::lround(std::min(x1, x2)));
  const int right = static_cast<int>(std::lround(std::max(x1, x2)));
  return {left, line.y(), std::max(1, right - left), line.height()};
}

QSize TextBox::sizeHint() const {
  const QFontMetrics fm = fontMetrics();
  const QStyleOptionFrame frame = FrameOption();
  const QSize text(fm.horizontalAdvance(QLatin1Char('x')) * 17 + 2 * kHorizontalMargin,
                   std::max(fm.height(), 14) + 2);
  return style()->sizeFromContents(QStyle::CT_LineEdit, &frame, text, this);
}

QSize TextBox::minimumSizeHint() const {
  const QFontMetrics fm = fontMetrics();
  return {fm.maxWidth() + 2 * kHorizontalMargin + 4, fm.height() + 4};
}

// ---- Painting and the caret.

void TextBox::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QStyleOptionFrame frame = FrameOption();
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);

  const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &frame, this);
  painter.setClipRect(contents & event->rect());
  const QRect line = LineRect();
  const Slice& s = SliceFrom(start_, offset_ + line.width());
  const QTextLine textLine = s.layout->lineAt(0);
  const int ascentShift = static_cast<int>(std::lround(textLine.ascent())) - fontMetrics().ascent();
  const QPointF origin(ScreenX(line, Along(s, 0)), line.y() - ascentShift);

  QList<QTextLayout::FormatRange> selections;
  const int from = std::max(selectionStart(), s.from), to = std::min(selectionEnd(), s.to);
  if (hasSelectedText() && from < to) {
    QTextLayout::FormatRange selected;
    selected.start = LayoutPosition(from);
    selected.length = LayoutPosition(to) - selected.start;
    selected.format.setBackground(palette().brush(QPalette::Highlight));
    selected.format.setForeground(palette().brush(QPalette::HighlightedText));
    selections.append(selected);
  }
  painter.setPen(palette().color(QPalette::Text));
  s.layout->draw(&painter, origin, selections, QRectF(contents));
  if (caretOn_ && !caretHidden_ && hasFocus() && !control_.isReadOnly() &&
      control_.cursor() >= s.from && control_.cursor() <= s.to)
    s.layout->drawCursor(&painter, origin, LayoutPosition(control_.cursor()),
                         style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this));
}

void TextBox::RestartBlinking() {
  const int flash = QGuiApplication::styleHints()->cursorFlashTime();
  const bool show = hasFocus() && !control_.isReadOnly();
  if (show && flash >= 2)
    blink_.start(flash / 2, this);
  else
    blink_.stop();
  if (caretOn_ != show) {
    caretOn_ = show;
    UpdateCaret();
  }
}

void TextBox::UpdateCaret() { update(cursorRect()); }

void TextBox::timerEvent(QTimerEvent* event) {
  if (event->timerId() == blink_.timerId()) {
    caretOn_ = !caretOn_;
    UpdateCaret();
  } else if (event->timerId() == dragScroll_.timerId()) {
    DragTo(dragPoint_);
  } else {
    QWidget::timerEvent(event);
  }
}

void TextBox::focusInEvent(QFocusEvent* event) {
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
      reason == Qt::ShortcutFocusReason) {
    focusSelection_ = true;
    selectAll();
    focusSelection_ = false;
  }
  control_.separate();
  RestartBlinking();
  update();
  QWidget::focusInEvent(event);
}

void TextBox::focusOutEvent(QFocusEvent* event) {
  const Qt::FocusReason reason = event->reason();
  if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
    focusSelection_ = true;
    deselect();
    focusSelection_ = false;
  }
  control_.separate();
  blink_.stop();
  caretOn_ = false;
  dragging_ = false;
  dragScroll_.stop();
  update();
  QWidget::focusOutEvent(event);
}

void TextBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange ||
      event->type() == QEvent::LayoutDirectionChange) {
    Invalidate();
    UpdateScroll();
    update();
  }
  QWidget::changeEvent(event);
}

void TextBox::resizeEvent(QResizeEvent* event) {
  UpdateScroll();
  QWidget::resizeEvent(event);
}

// ---- The mouse.

void TextBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    event->ignore();
    return;
  }
  if (!preedit_.isEmpty()) QGuiApplication::inputMethod()->commit();
  const QPoint point = event->position().toPoint();
  if (event->button() == Qt::LeftButton && tripleClick_.isValid() &&
      tripleClick_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
      ManhattanDistance(point, tripleClickAt_) <
          QGuiApplication::styleHints()->startDragDistance()) {
    // The third click of a triple click selects everything.
    tripleClick_.invalidate();
    wordFrom_ = wordTo_ = -1;
    selectAll();
    control_.setSelectionClipboard();
    return;
  }
  control_.MoveCursor(positionAt(point), event->modifiers() & Qt::ShiftModifier);
  if (event->button() == Qt::LeftButton) {
    dragging_ = true;
    dragPoint_ = point;
  }
}

void TextBox::DragTo(QPoint point) {
  dragPoint_ = point;
  control_.MoveCursor(positionAt(point), true);
  // Held past an edge, the text goes on scrolling under the pointer.
  const QRect line = LineRect();
  if (point.x() < line.left() || point.x() > line.right()) {
    if (!dragScroll_.isActive()) dragScroll_.start(kDragScrollMs, this);
  } else {
    dragScroll_.stop();
  }
}

void TextBox::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  if (wordFrom_ >= 0) {
    // After a double click the selection grows word by word, the first word
    // always in it.
    int start = 0, end = 0;
    control_.wordAt(positionAt(event->position().toPoint()), &start, &end);
    if (start >= wordFrom_)
      setSelection(wordFrom_, std::max(end, wordTo_) - wordFrom_);
    else
      setSelection(wordTo_, start - wordTo_);
    return;
  }
  if (dragging_) DragTo(event->position().toPoint());
}

void TextBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    dragging_ = false;
    wordFrom_ = wordTo_ = -1;
    dragScroll_.stop();
    control_.setSelectionClipboard();
  } else if (event->button() == Qt::MiddleButton) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!control_.isReadOnly() && clipboard->supportsSelection() &&
        rect().contains(event->position().toPoint())) {
      const QString text = clipboard->text(QClipboard::Selection);
      if (!text.isEmpty()) control_.replace(control_.cursor(), control_.cursor(), text);
    }
  }
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // The word under the pointer, without the spaces after it.
  int start = 0, end = 0;
  control_.wordAt(positionAt(event->position().toPoint()), &start, &end);
  setSelection(start, end - start);
  control_.setSelectionClipboard();
  wordFrom_ = start;
  wordTo_ = end;
  dragging_ = false;
  tripleClick_.start();
  tripleClickAt_ = event->position().toPoint();
}

void TextBox::dragEnterEvent(QDragEnterEvent* event) {
  if (!control_.isReadOnly() && event->mimeData()->hasText()) event->acceptProposedAction();
}

void TextBox::dragMoveEvent(QDragMoveEvent* event) {
  if (control_.isReadOnly() || !event->mimeData()->hasText()) return;
  event->acceptProposedAction();
  control_.setCursorPosition(positionAt(event->position().toPoint()));
}

void TextBox::dropEvent(QDropEvent* event) {
  if (control_.isReadOnly() || !event->mimeData()->hasText()) return;
  // As a paste at the point of the drop: one undo step, within the limit.
  control_.setCursorPosition(positionAt(event->position().toPoint()));
  control_.insert(event->mimeData()->text());
  event->acceptProposedAction();
  setFocus(Qt::MouseFocusReason);
}

// ---- The context menu.

QMenu* TextBox::createContextMenu() {
  auto caption = [this](Command command) {
    if (captions_) return captions_(command);
    switch (command) {
      case Command::Undo: return QStringLiteral("&Undo");
      case Command::Redo: return QStringLiteral("&Redo");
      case Command::Cut: return QStringLiteral("Cu&t");
      case Command::Copy: return QStringLiteral("&Copy");
      case Command::Paste: return QStringLiteral("&Paste");
      case Command::Delete: return QStringLiteral("&Delete");
      case Command::SelectAll: return QStringLiteral("Select &All");
    }
    return QString();
  };
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("TextBoxMenu"));
  auto add = [&](Command command, QKeySequence::StandardKey key, bool enabled, auto slot) {
    QAction* action = menu->addAction(WithShortcut(caption(command), key, takenKey_));
    action->setData(static_cast<int>(command));
    action->setEnabled(enabled);
    connect(action, &QAction::triggered, this, slot);
    return action;
  };
  const bool editable = !control_.isReadOnly();
  const bool selected = hasSelectedText();
  const bool selectable =
      !control_.text().isEmpty() && selectionEnd() - selectionStart() < control_.size();
  auto selectAllAndTell = [this] {
    selectAll();
    control_.setSelectionClipboard();
  };
  if (!editable) {
    // Nothing to edit: what a read-only line edit offers.
    add(Command::Copy, QKeySequence::Copy, selected, [this] { copy(); });
    menu->addSeparator();
    add(Command::SelectAll, QKeySequence::SelectAll, selectable, selectAllAndTell);
    return menu;
  }
  add(Command::Undo, QKeySequence::Undo, editable && isUndoAvailable(), [this] { undo(); });
  add(Command::Redo, QKeySequence::Redo, editable && isRedoAvailable(), [this] { redo(); });
  menu->addSeparator();
  add(Command::Cut, QKeySequence::Cut, editable && selected, [this] { cut(); });
  add(Command::Copy, QKeySequence::Copy, selected, [this] { copy(); });
  add(Command::Paste, QKeySequence::Paste,
      editable && !QGuiApplication::clipboard()->text().isEmpty(), [this] { paste(); });
  add(Command::Delete, QKeySequence::UnknownKey, editable && selected,
      [this] { control_.removeSelection(); });
  menu->addSeparator();
  add(Command::SelectAll, QKeySequence::SelectAll, selectable, selectAllAndTell);
  return menu;
}

void TextBox::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

}  // namespace contabrio::textbox
