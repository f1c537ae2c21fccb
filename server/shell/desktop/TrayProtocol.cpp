#include "shell/desktop/TrayProtocol.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

TrayProtocol DesktopTrayProtocol() { return TrayProtocolOn(QDBusConnection::sessionBus()); }

TrayProtocol TrayProtocolOn(const QDBusConnection& sessionBus) {
  const QDBusConnectionInterface* bus = sessionBus.interface();
  const bool watched = bus != nullptr && bus->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher"));
  return watched ? TrayProtocol::StatusNotifierItem : TrayProtocol::Classic;
}

QSystemTrayIcon::ActivationReason ShowActivation(TrayProtocol protocol) {
  return protocol == TrayProtocol::StatusNotifierItem ? QSystemTrayIcon::Trigger : QSystemTrayIcon::DoubleClick;
}
