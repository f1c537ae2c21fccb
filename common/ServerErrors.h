#pragma once
// The error texts of the timetable server, the text of its error document
// <Chyba>TEXT</Chyba>: unaccented Czech, so the same bytes in Windows-1250
// and UTF-8. The server writes its errors from here, and its clients
// recognise them by the same formats.

#include <optional>
#include <string>
#include <string_view>

namespace trasomat {

// One error text: the fixed text before and after the value it carries (a
// station's name, a number, a piece of the request), or a fixed text alone.
class ServerErrorFormat {
 public:
  // A text that carries a value between `before` and `after`; quotation
  // marks around the value, where the text has them, belong to these.
  constexpr ServerErrorFormat(std::string_view before, std::string_view after)
      : before_(before), after_(after), carriesValue_(true) {}
  // A text that carries nothing.
  constexpr explicit ServerErrorFormat(std::string_view text) : before_(text), carriesValue_(false) {}

  // The text of a format that carries nothing.
  std::string Write() const;
  // The text with `value` in its place.
  std::string Write(std::string_view value) const;

  // The value `text` carries when it is a text of this format; empty for a
  // format that carries nothing.
  std::optional<std::string_view> Match(std::string_view text) const;

 private:
  std::string_view before_;
  std::string_view after_;
  bool carriesValue_;
};

namespace ServerErrors {

// The request as a whole, and its request line.
inline constexpr ServerErrorFormat kRequestLineTooLong("Radek pozadavku je prilis dlouhy!");
inline constexpr ServerErrorFormat kRequestTooLate("Pozadavek nebyl prijat vcas!");
inline constexpr ServerErrorFormat kMethodNotGet("Ocekavane slovo GET nebylo nalezeno!");
inline constexpr ServerErrorFormat kUnsupportedProtocol("Protokol ", " neni podporovan!");
inline constexpr ServerErrorFormat kUnsupportedPath("Nepodporovane url ", "!");

// The query of a search, as it is read.
inline constexpr ServerErrorFormat kUnknownParameter("Neznamy parametr \"", "\" v /NajdiSpojeni!");
inline constexpr ServerErrorFormat kBadDepartureForm("Odjezd \"", "\" je ve spatnem formatu!");

// The search, as it is checked against the timetable.
inline constexpr ServerErrorFormat kMissingFrom("Chybi parametr odkud v /NajdiSpojeni!");
inline constexpr ServerErrorFormat kUnknownFrom("Parametr odkud \"", "\" neodpovida zadne stanici!");
inline constexpr ServerErrorFormat kMissingTo("Chybi parametr kam v /NajdiSpojeni!");
inline constexpr ServerErrorFormat kUnknownTo("Parametr kam \"", "\" neodpovida zadne stanici!");
inline constexpr ServerErrorFormat kUnknownVia("Parametr pres \"", "\" neodpovida zadne stanici!");
inline constexpr ServerErrorFormat kDepartureOutOfRange("Parametr odjezd je mimo rozsah!");
inline constexpr ServerErrorFormat kCountOutOfRange("Parametr spojeni \"", "\" je mimo rozsah!");
// The most journeys one search may ask for: the desktop client asks for a
// few, the web planner for up to 32. The text below names the same number.
inline constexpr int kMostJourneysPerSearch = 100;
inline constexpr ServerErrorFormat kCountAboveLimit("Parametr spojeni \"", "\" je vetsi nez 100!");
inline constexpr ServerErrorFormat kTransfersOutOfRange("Parametr prestupy \"", "\" je mimo rozsah!");

// A search that finds the server's queue of searches full, or that has waited
// in it too long to be worth running.
inline constexpr ServerErrorFormat kOverloaded("Server je pretizen, zkuste to prosim pozdeji!");

}  // namespace ServerErrors

}  // namespace trasomat
