#include "search/IndexedTimetable.h"

#include <malloc.h>

#include <utility>

#include "timetable/TimetableLoader.h"

namespace trasomat {

Result<IndexedTimetable> IndexedTimetable::Load(const std::string& path, const LoadDemands& demands) {
  Result<Timetable> timetable = LoadTimetable(path, demands);
  if (!timetable) return Fail(timetable.GetError());
  Result<Routes> routes = Routes::Build(*timetable);
  if (!routes) return Fail("Chyba v souboru s řády " + path + " " + routes.GetError() + "!");
  // Loading leaves much freed memory behind (the read buffer, grown lists,
  // the route builder's work); give it back, as the timetable stays long.
  malloc_trim(0);
  return IndexedTimetable{std::move(timetable).GetValue(), std::move(routes).GetValue()};
}

}  // namespace trasomat
