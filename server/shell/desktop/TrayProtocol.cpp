#include "shell/desktop/TrayProtocol.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

namespace trasomat {

namespace {

// How long the watcher may take to answer before the tray counts as classic.
constexpr int kWatcherTimeoutMs = 2000;

}  // namespace

TrayProtocol DesktopTrayProtocol() { return TrayProtocolOn(QDBusConnection::sessionBus()); }

// Qt asks the watcher the same: whether a host that shows the items is there.
TrayProtocol TrayProtocolOn(const QDBusConnection& sessionBus) {
  const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
  QDBusMessage question =
      QDBusMessage::createMethodCall(watcher, QStringLiteral("/StatusNotifierWatcher"),
                                     QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  question << watcher << QStringLiteral("IsStatusNotifierHostRegistered");
  const QDBusMessage answer = QDBusConnection(sessionBus).call(question, QDBus::Block, kWatcherTimeoutMs);
  const bool hosted = answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty() &&
                      answer.arguments().first().value<QDBusVariant>().variant().toBool();
  return hosted ? TrayProtocol::StatusNotifierItem : TrayProtocol::Classic;
}

QSystemTrayIcon::ActivationReason ShowActivation(TrayProtocol protocol) {
  return protocol == TrayProtocol::StatusNotifierItem ? QSystemTrayIcon::Trigger : QSystemTrayIcon::DoubleClick;
}

}  // namespace trasomat
