// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for the ibus input-method bus, enough for Qt's ibus input
// context: on the bus at ADDRESS it owns org.freedesktop.IBus, hands out
// one input context that takes every key back (ProcessKeyEvent answers
// false) and, once the program has put the focus in it, forwards the keys
// given, each "KEYVAL,KEYCODE,STATE" (numbers in any C base), a second
// apart. Prints "ready" once it owns the name and "forwarded N" after each.
//
//   ibus_stand_in ADDRESS KEY...

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr char kContextPath[] = "/org/freedesktop/IBus/InputContext_1";

struct Key {
  uint keyval, keycode, state;
};

class Context : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.IBus.InputContext")
 public:
  Context(QObject* owner, QDBusConnection bus, std::vector<Key> keys)
      : QDBusAbstractAdaptor(owner), bus_(bus), keys_(std::move(keys)) {}

 public slots:
  bool ProcessKeyEvent(uint, uint, uint) { return false; }
  void SetCapabilities(uint) {}
  void SetCursorLocation(int, int, int, int) {}
  void SetCursorLocationRelative(int, int, int, int) {}
  void SetSurroundingText(const QDBusVariant&, uint, uint) {}
  void SetContentType(uint, uint) {}
  void FocusOut() {}
  void Reset() {}
  void Destroy() {}
  void FocusIn() {
    std::printf("focus in\n");
    std::fflush(stdout);
    if (started_) return;
    started_ = true;
    QTimer::singleShot(1000, this, &Context::Next);
  }

 private:
  void Next() {
    if (next_ >= keys_.size()) return;
    const Key& k = keys_[next_++];
    QDBusMessage signal = QDBusMessage::createSignal(
        kContextPath, "org.freedesktop.IBus.InputContext", "ForwardKeyEvent");
    signal << k.keyval << k.keycode << k.state;
    bus_.send(signal);
    std::printf("forwarded %zu\n", next_);
    std::fflush(stdout);
    QTimer::singleShot(1000, this, &Context::Next);
  }

  QDBusConnection bus_;
  std::vector<Key> keys_;
  std::size_t next_ = 0;
  bool started_ = false;
};

class Bus : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.IBus")
 public:
  explicit Bus(QObject* owner) : QDBusAbstractAdaptor(owner) {}
 public slots:
  QDBusObjectPath CreateInputContext(const QString&) {
    std::printf("input context made\n");
    std::fflush(stdout);
    return QDBusObjectPath(kContextPath);
  }
};

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: ibus_stand_in ADDRESS KEY...\n");
    return 2;
  }
  std::vector<Key> keys;
  for (int i = 2; i < argc; ++i) {
    char* at = argv[i];
    Key k{};
    k.keyval = static_cast<uint>(std::strtoul(at, &at, 0));
    if (*at == ',') k.keycode = static_cast<uint>(std::strtoul(at + 1, &at, 0));
    if (*at == ',') k.state = static_cast<uint>(std::strtoul(at + 1, &at, 0));
    keys.push_back(k);
  }
  QDBusConnection bus = QDBusConnection::connectToBus(QString::fromLocal8Bit(argv[1]), "ibus");
  QObject busObject, contextObject;
  new Bus(&busObject);
  new Context(&contextObject, bus, keys);
  if (!bus.registerObject("/org/freedesktop/IBus", &busObject) ||
      !bus.registerObject(kContextPath, &contextObject) ||
      !bus.registerService("org.freedesktop.IBus")) {
    std::fprintf(stderr, "ibus_stand_in: cannot serve on %s\n", argv[1]);
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  return application.exec();
}

#include "ibus_stand_in.moc"
