#include "shell/desktop/TrayProtocol.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QProcess>

#include "QtTestApplication.h"

namespace {

// A session bus of the test's own, ended with the object.
class PrivateSessionBus {
 public:
  PrivateSessionBus() {
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                   QStringLiteral("--print-address")});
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

TEST(TrayProtocolTest, StatusNotifierItemOnceAWatcherIsOnTheSessionBus) {
  const PrivateSessionBus bus;
  ASSERT_TRUE(bus.Running());
  const QDBusConnection program = bus.Connect(QStringLiteral("program"));
  ASSERT_TRUE(program.isConnected());
  EXPECT_EQ(TrayProtocolOn(program), TrayProtocol::Classic);

  QDBusConnection desktop = bus.Connect(QStringLiteral("desktop"));
  ASSERT_TRUE(desktop.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));
  EXPECT_EQ(TrayProtocolOn(program), TrayProtocol::StatusNotifierItem);

  QDBusConnection::disconnectFromBus(QStringLiteral("desktop"));
  QDBusConnection::disconnectFromBus(QStringLiteral("program"));
}

TEST(TrayProtocolTest, ClassicWithoutASessionBus) {
  EXPECT_EQ(TrayProtocolOn(QDBusConnection(QStringLiteral("never connected"))), TrayProtocol::Classic);
}

}  // namespace
