#include "shell/desktop/TrayProtocol.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QThread>

#include "QtTestApplication.h"

namespace trasomat {

namespace {

// A session bus of the test's own, ended with the object.
class PrivateSessionBus {
 public:
  PrivateSessionBus() {
    daemon_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                  QStringLiteral("--nopidfile"), QStringLiteral("--print-address")});
    if (daemon_.waitForReadyRead(10000)) address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
  }
  ~PrivateSessionBus() {
    daemon_.kill();
    daemon_.waitForFinished(10000);
  }
  PrivateSessionBus(const PrivateSessionBus&) = delete;
  PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

  // A new connection to the bus, as one program has it.
  QDBusConnection Connect(const QString& name) const { return QDBusConnection::connectToBus(address_, name); }
  bool Running() const { return !address_.isEmpty(); }

 private:
  QProcess daemon_;
  QString address_;
};

// The desktop's StatusNotifierWatcher, as far as the program asks it: whether
// a host that shows the icons is registered. It answers on a thread of its
// own while the program waits for it on the test's thread.
class Watcher final : public QDBusVirtualObject {
 public:
  explicit Watcher(bool hostRegistered) : hostRegistered_(hostRegistered) {
    thread_.start();
    moveToThread(&thread_);
  }
  ~Watcher() override {
    thread_.quit();
    thread_.wait();
  }

  QString introspect(const QString& /*path*/) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.member() != QStringLiteral("Get")) return false;
    return connection.send(message.createReply(QVariant::fromValue(QDBusVariant(hostRegistered_))));
  }

 private:
  bool hostRegistered_;
  QThread thread_;
};

TEST(TrayProtocolTest, StatusNotifierItemWhenTheWatcherOnTheSessionBusKnowsAHost) {
  const PrivateSessionBus bus;
  ASSERT_TRUE(bus.Running());
  const QDBusConnection program = bus.Connect(QStringLiteral("program"));
  ASSERT_TRUE(program.isConnected());
  EXPECT_EQ(TrayProtocolOn(program), TrayProtocol::Classic);  // no watcher at all

  for (const bool hostRegistered : {false, true}) {
    const QString name = QStringLiteral("desktop %1").arg(hostRegistered);
    QDBusConnection desktop = bus.Connect(name);
    Watcher watcher(hostRegistered);
    ASSERT_TRUE(desktop.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));
    ASSERT_TRUE(desktop.registerVirtualObject(QStringLiteral("/StatusNotifierWatcher"), &watcher));
    EXPECT_EQ(TrayProtocolOn(program), hostRegistered ? TrayProtocol::StatusNotifierItem : TrayProtocol::Classic);
    desktop.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
    QDBusConnection::disconnectFromBus(name);
  }
  QDBusConnection::disconnectFromBus(QStringLiteral("program"));
}

TEST(TrayProtocolTest, ClassicWithoutASessionBus) {
  EXPECT_EQ(TrayProtocolOn(QDBusConnection(QStringLiteral("never connected"))), TrayProtocol::Classic);
}

}  // namespace

}  // namespace trasomat
