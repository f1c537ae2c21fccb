#pragma once

#include <QSystemTrayIcon>

class QDBusConnection;

namespace trasomat {

// How the notification area reports clicks on the program's icon. A classic
// tray (the XEmbed protocol) tells a single click from a double click. A tray
// that speaks the StatusNotifierItem protocol (KDE Plasma, GNOME with the
// AppIndicator extension) reports a left click only as one activation, and
// Qt hands that on as a single click.
enum class TrayProtocol { Classic, StatusNotifierItem };

// The protocol Qt uses on this desktop: StatusNotifierItem when the session
// bus has a StatusNotifierWatcher that knows a host to show the icons, as Qt
// decides it.
TrayProtocol DesktopTrayProtocol();
TrayProtocol TrayProtocolOn(const QDBusConnection& sessionBus);

// The activation that brings the window back: the double click, or where the
// tray reports none, its one activation.
QSystemTrayIcon::ActivationReason ShowActivation(TrayProtocol protocol);

}  // namespace trasomat
