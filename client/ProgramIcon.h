#pragma once
// The client's own icon, a speech bubble with a question mark, drawn at 16 and
// 32 pixels: the window's icon and the task bar's.

#include <QIcon>

namespace dotaznik {

QIcon ProgramIcon();

}  // namespace dotaznik
