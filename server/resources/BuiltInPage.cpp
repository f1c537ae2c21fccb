/*
 * Keeps the main page as one constant and hands it out as a view. The page holds two GET forms:
 * one to NajdiSpojeni with the fields odkud, odjezd, kam, prestupy, pres and spojeni, and one to
 * SeznamStanic with only a submit button. Every line ends in CR LF except the last. The bytes of
 * its accented letters depend on the character set the source is compiled with, so the page's
 * charset declaration only holds while the file is compiled that way.
 */
#include "resources/BuiltInPage.h"

namespace trasomat {

namespace {

// Compiled as Windows-1250. Line 8 ends with two blanks; the last line has no line end.
constexpr char kPage[] =
    "<!doctype HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
    "<html>\r\n"
    "<head>\r\n"
    "  <meta http-equiv=\"content-type\" content=\"text/html; charset=windows-1250\">\r\n"
    "  <title>Jízdní řády</title>\r\n"
    "  <style type=\"text/css\"><!--\r\n"
    "    body { background-color: #F0E68C; color: #202090; }\r\n"
    "    .red,h1 { color: #FF6060; }  \r\n"
    "    .green { color: #80D080; }\r\n"
    "    .blue,th { color: #6060FF; }\r\n"
    "  --></style>\r\n"
    "</head>\r\n"
    "\r\n"
    "<body>\r\n"
    "<h1 align=\"center\"> Trasomat pro vyhledávání v jízdních řádech. </h1>\r\n"
    "\r\n"
    "<form action=\"NajdiSpojeni\" method=\"GET\">\r\n"
    "<table cellspacing=10 width=\"100%\">\r\n"
    "  <tr><th colspan=\"4\">Vyhledávání spojení</tr>\r\n"
    "  <tr><td align=\"right\">Odkud:<td><input type=\"text\" name=\"odkud\"><td align=\"right\">Odjezd:<td><input "
    "type=\"text\" name=\"odjezd\"></tr>\r\n"
    "  <tr><td align=\"right\">Kam:<td><input type=\"text\" name=\"kam\"><td align=\"right\">Přestupy:<td><input "
    "type=\"text\" name=\"prestupy\"></tr>\r\n"
    "  <tr><td align=\"right\">Pres:<td><input type=\"text\" name=\"pres\"><td align=\"right\">Spojení:<td><input "
    "type=\"text\" name=\"spojeni\"></tr>\r\n"
    "  <tr><td colspan=\"4\" align=\"center\"><input type=\"submit\" value=\"Odeslat požadavek\"></tr>\r\n"
    "</table>\r\n"
    "</form>\r\n"
    "\r\n"
    "<form action=\"SeznamStanic\" method=\"GET\">\r\n"
    "<table cellspacing=10 width=\"100%\">\r\n"
    "  <tr><th>Seznam všech stanic</tr>\r\n"
    "  <tr><td align=\"center\"><input type=\"submit\" value=\"Zobrazit seznam všech stanic\"></tr>\r\n"
    "</table>\r\n"
    "</form>\r\n"
    "\r\n"
    "<div align=\"right\"><strong><em>Přejeme pěkný den</em></strong></div>\r\n"
    "\r\n"
    "</body>\r\n"
    "</html>";

}  // namespace

// The array also holds the terminating NUL that the literal adds, so sizeof counts one byte more
// than the page. Subtracting one makes the view end at "</html>". The array has static storage, so
// the view stays valid for the whole run.
std::string_view BuiltInMainPage() { return std::string_view(kPage, sizeof kPage - 1); }

}  // namespace trasomat
