#pragma once

#include <QIcon>

namespace trasomat {

// The program's two icons, each drawn at 16 and 32 pixels.
QIcon WaitingIcon();  // icon 131: windows, and the tray while no request is served
QIcon BusyIcon();     // icon 136: the tray while a request is served

}  // namespace trasomat
