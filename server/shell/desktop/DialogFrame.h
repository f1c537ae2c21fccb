#pragma once

#include <Qt>

namespace trasomat {

// The frame of both windows: a caption with the system menu and the close
// box, and no minimise or maximise box.
inline constexpr Qt::WindowFlags kDialogFrame =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

}  // namespace trasomat
