#pragma once
// The server speaks Windows-1250; the window shows Unicode. These two functions
// are the only place where the client crosses between the two, one UTF-16 unit
// at a time over the project's Windows-1250 table.

#include <QByteArray>
#include <QString>

namespace dotaznik {

// Every byte has a character: the five bytes that Windows-1250 leaves unused map
// to the control characters of the same number, so reading and writing back
// gives the same bytes.
QString FromCp1250(const QByteArray& bytes);

// Characters that Windows-1250 cannot hold become "?", one for each UTF-16 unit.
QByteArray ToCp1250(const QString& text);

}  // namespace dotaznik
