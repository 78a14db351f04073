#include "windows/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "windows/qt/look.h"
#include "windows/qt/view.h"

namespace contabrio::view {
namespace {

class WindowAccessible : public QAccessibleWidget {
 public:
  explicit WindowAccessible(FormWindow* window)
      : QAccessibleWidget(window, window->Design().role == WindowRole::Main
                                      ? QAccessible::Window
                                      : QAccessible::Dialog) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    // Qt's widgets leave the modal state to dialogs of their own.
    state.modal = widget()->windowModality() != Qt::NonModal;
    return state;
  }
};

QAccessibleInterface* Roles(const QString& key, QObject* object) {
  // Asked once for each class of the object's ancestry, most derived first.
  if (key == QLatin1String(FormWindow::staticMetaObject.className()))
    return new WindowAccessible(static_cast<FormWindow*>(object));
  if (key == QLatin1String(Group::staticMetaObject.className()))
    return new QAccessibleWidget(static_cast<Group*>(object), QAccessible::Grouping);
  return nullptr;
}

}  // namespace

void InstallAccessibleRoles() {
  static const bool installed = (QAccessible::installFactory(Roles), true);
  Q_UNUSED(installed);
}

QString LabelsText(const WindowModel& model, WindowId window) {
  QString text;
  int rowTop = -1;
  const auto& controls = model.Design(window).controls;
  for (std::uint8_t i = 0; i < controls.size(); ++i) {
    const ControlDesign& c = controls[i];
    if (c.kind != ControlKind::Label) continue;
    const std::string* caption = model.Peek({window, i});
    if (!caption || caption->empty()) continue;
    if (!text.isEmpty()) text += c.box.top == rowTop ? QLatin1Char(' ') : QLatin1Char('\n');
    text += ToQString(*caption).simplified();
    rowTop = c.box.top;
  }
  return text;
}

}  // namespace contabrio::view
