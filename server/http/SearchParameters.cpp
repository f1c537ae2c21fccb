#include "http/SearchParameters.h"

#include <algorithm>

#include "common/QueryKeys.h"
#include "common/text/DecimalNumber.h"
#include "http/DepartureTime.h"
#include "http/TakeToken.h"

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Stores one pair. Returns false when the name is unknown: that ends the reading.
bool StorePair(const std::string& name, const std::string& value, SearchParameters& parameters,
               std::string& errorText) {
  if (name == QueryKeys::kFrom) {
    parameters.fromName = value;
  } else if (name == QueryKeys::kTo) {
    parameters.toName = value;
  } else if (name == QueryKeys::kVia) {
    parameters.viaName = value;
  } else if (name == QueryKeys::kDeparture) {
    int32_t minute = 0;
    if (!ReadDepartureTime(value, minute)) {
      errorText = "Odjezd " + Quoted(value) + " je ve spatnem formatu!";
    }
    // Once anything is wrong with the request, the departure stays as it was.
    if (errorText.empty()) {
      parameters.departure = minute;
    }
  } else if (name == QueryKeys::kTransfers) {
    parameters.transfers = LeadingInteger(value);
  } else if (name == QueryKeys::kCount) {
    parameters.count = LeadingInteger(value);
  } else {
    errorText = "Neznamy parametr " + Quoted(name) + " v /NajdiSpojeni!";
    return false;
  }
  return true;
}

// Pairs are name=value joined by "&"; an empty name ends the query, an empty
// value skips the pair. Only "+" is decoded (to a blank): percent escapes stay.
void ReadPairs(std::string& query, SearchParameters& parameters, std::string& errorText) {
  for (;;) {
    std::string name = TakeToken(query, '=');
    std::string value = TakeToken(query, '&');
    if (name.empty()) {
      return;
    }
    if (value.empty()) {
      continue;
    }
    std::replace(value.begin(), value.end(), '+', ' ');
    if (!StorePair(name, value, parameters, errorText)) {
      return;
    }
  }
}

// The checks in their order; the first failure sets the error text.
std::string CheckParameters(const Timetable& timetable, SearchParameters& parameters) {
  if (parameters.fromName.empty()) {
    return "Chybi parametr odkud v /NajdiSpojeni!";
  }
  parameters.from = timetable.FindStation(parameters.fromName);
  if (!parameters.from) {
    return "Parametr odkud " + Quoted(parameters.fromName) + " neodpovida zadne stanici!";
  }
  if (parameters.toName.empty()) {
    return "Chybi parametr kam v /NajdiSpojeni!";
  }
  parameters.to = timetable.FindStation(parameters.toName);
  if (!parameters.to) {
    return "Parametr kam " + Quoted(parameters.toName) + " neodpovida zadne stanici!";
  }
  if (!parameters.viaName.empty()) {
    parameters.via = timetable.FindStation(parameters.viaName);
    if (!parameters.via) {
      return "Parametr pres " + Quoted(parameters.viaName) + " neodpovida zadne stanici!";
    }
  }
  if (parameters.departure < 0 || parameters.departure > kMinutesPerDay) {
    return "Parametr odjezd je mimo rozsah!";
  }
  if (parameters.count < 0) {
    return "Parametr spojeni " + Quoted(std::to_string(parameters.count)) + " je mimo rozsah!";
  }
  if (parameters.transfers < 0) {
    return "Parametr prestupy " + Quoted(std::to_string(parameters.transfers)) + " je mimo rozsah!";
  }
  return {};
}

}  // namespace

SearchParameters DefaultSearchParameters(MinuteOfDay now) {
  SearchParameters parameters;
  parameters.departure = now;
  return parameters;
}

void ReadAndCheckSearchParameters(std::string& query, const Timetable& timetable, SearchParameters& parameters,
                                  std::string& errorText) {
  ReadPairs(query, parameters, errorText);
  if (errorText.empty()) {
    errorText = CheckParameters(timetable, parameters);
  }
}
