// write_city TIMETABLE QUERIES: writes the city-size timetable of
// CityTimetable.h and its queries from the shared networks, for the
// scenarios that need a large station list and large answers.
#include <cstdio>

#include "CityTimetable.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: write_city TIMETABLE QUERIES\n");
    return 2;
  }
  if (!trasomat::WriteCityTimetable(TRASOMAT_SOURCE_DIR "/../shared/data", argv[1], argv[2])) {
    std::fprintf(stderr, "a shared network is missing\n");
    return 1;
  }
  return 0;
}
