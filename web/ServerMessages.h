#pragma once
// The timetable server's error texts (common/ServerErrors.h) are unaccented
// Czech written about its protocol ("Parametr kam \"X\" neodpovida zadne
// stanici!"); people read them here in proper Czech, about what they asked
// for.

#include <optional>
#include <string_view>

#include "Failure.h"

namespace trasomat::web {

// The message for an error text of the server, 400 when the search asked for
// something the server refuses and 502 when the server and this front end do
// not understand each other; nothing for a text this front end does not know.
std::optional<Failure> TranslateServerError(std::string_view text);

// Whether the error text says that a station name the search gave is not in
// the server's timetable.
bool NamesUnknownStation(std::string_view text);

}  // namespace trasomat::web
