#include "WebServer.h"

#include <httplib.h>

#include "Clock.h"
#include "GuardedHttpServer.h"
#include "HtmlPage.h"
#include "JsonApi.h"
#include "PageAssets.h"
#include "PlannerKeys.h"
#include "SearchPage.h"
#include "common/LocalClock.h"
#include "common/text/DecimalNumber.h"

namespace trasomat::web {

namespace {

constexpr const char* kHtml = "text/html; charset=utf-8";
constexpr const char* kJson = "application/json; charset=utf-8";
constexpr const char* kText = "text/plain; charset=utf-8";
constexpr int kMethodNotAllowed = 405;
constexpr int kUriTooLong = 414;
constexpr const char* kAllowedMethods = "GET, HEAD";
constexpr std::size_t kDefaultSuggestions = 10;
constexpr int kMostSuggestions = 50;

// The page loads nothing but its own script and style, and talks only to
// its own API.
constexpr const char* kContentPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; connect-src 'self'; img-src 'self'; "
    "form-action 'self'; base-uri 'none'; frame-ancestors 'none'";

// The local time of day, the minute the form offers and an empty time means.
void AnswerJson(httplib::Response& response, int status, const std::string& json) {
  response.status = status;
  response.set_header("Access-Control-Allow-Origin", "*");
  response.set_content(json, kJson);
}

void AnswerFailure(httplib::Response& response, const Failure& failure) {
  AnswerJson(response, failure.status, ErrorJson(failure));
}

// The value of an outcome; nothing when it is a failure, which is then the answer.
template <typename T>
T* ValueElseAnswerFailure(Result<T, Failure>& outcome, httplib::Response& response) {
  if (!outcome) {
    AnswerFailure(response, outcome.GetError());
    return nullptr;
  }
  return &*outcome;
}

// What the HTTP library refuses before any route sees the request: a target
// too long for it (414), a request it cannot read (400), a path without a
// route (404); and what this service refuses itself: another method than
// GET or HEAD (405).
std::string RefusalMessage(int status, bool api) {
  switch (status) {
    case kUriTooLong:
      return "Požadavek je příliš dlouhý. Zkraťte prosím názvy stanic.";
    case kBadRequest:
      return "Požadavek se nepodařilo přečíst.";
    case kNotFound:
      return api ? "Taková adresa v API není." : "Stránka nenalezena.";
    case kMethodNotAllowed:
      return "Tato adresa odpovídá jen na dotazy GET.";
    default:
      return "Požadavek se nepodařilo vyřídit.";
  }
}

// The path a refused request was for. A target too long for the library is
// refused before it is read: its path is then taken from the request line
// as it came ("GET /api/journeys?...").
std::string_view RefusedPath(const httplib::Request& request) {
  if (!request.target.empty()) return request.target;
  const std::string_view line = GuardedHttpServer::RequestLineBeingAnswered();
  const std::size_t blank = line.find(' ');
  return blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
}

bool IsApiPath(std::string_view path) { return path.rfind("/api/", 0) == 0; }

// The number of suggestions asked for, or nothing when it is no number in range.
std::optional<std::size_t> SuggestionLimit(const QueryParameters& parameters) {
  const auto found = parameters.find(SuggestionKey::kLimit);
  if (found == parameters.end()) return kDefaultSuggestions;
  const std::optional<int> limit = ParseWhole<int>(found->second, 1, kMostSuggestions);
  if (!limit) return std::nullopt;
  return static_cast<std::size_t>(*limit);
}

}  // namespace

WebServer::WebServer(JourneyPlanner& planner) : planner_(planner), server_(std::make_unique<GuardedHttpServer>()) {
  server_->set_default_headers({{"X-Content-Type-Options", "nosniff"}, {"Referrer-Policy", "no-referrer"}});
  AddRoutes();
}

WebServer::~WebServer() = default;

int WebServer::Bind(const std::string& address, int port) { return server_->Bind(address, port); }

bool WebServer::Run() { return server_->listen_after_bind(); }

void WebServer::Stop() { server_->stop(); }

void WebServer::AddRoutes() {
  server_->Get("/",
               [this](const httplib::Request& request, httplib::Response& response) { ServePage(request, response); });
  AddAssetRoutes();
  server_->Get("/api/stations", [this](const httplib::Request& request, httplib::Response& response) {
    ServeStations(request, response);
  });
  server_->Get("/api/journeys", [this](const httplib::Request& request, httplib::Response& response) {
    ServeJourneys(request, response);
  });
  // Before routing, so that a body sent along is not read at all.
  server_->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
    if (request.method == "GET" || request.method == "HEAD") return httplib::Server::HandlerResponse::Unhandled;
    response.status = kMethodNotAllowed;
    response.set_header("Allow", kAllowedMethods);
    AnswerRefusal(request, response, {kMethodNotAllowed, RefusalMessage(kMethodNotAllowed, IsApiPath(request.path))});
    return httplib::Server::HandlerResponse::Handled;
  });
  // Answers for which the library wrote no body.
  server_->set_error_handler([this](const httplib::Request& request, httplib::Response& response) {
    if (!response.body.empty()) return;
    AnswerRefusal(request, response,
                  {response.status, RefusalMessage(response.status, IsApiPath(RefusedPath(request)))});
  });
}

// The script, style and icon. A page names them with the mark of their
// content ("?v=..."), so that under that name they may be kept for good;
// under any other, browsers ask again each time.
void WebServer::AddAssetRoutes() {
  struct Asset {
    const char* path;
    const std::string_view* content;
    const char* type;
  };
  static const Asset kAssets[] = {
      {"/static/page.js", &kPageScript, "text/javascript; charset=utf-8"},
      {"/static/page.css", &kPageStyle, "text/css; charset=utf-8"},
      {"/static/icon.svg", &kPageIcon, "image/svg+xml"},
      // Where browsers look for an icon of their own accord.
      {"/favicon.ico", &kPageIcon, "image/svg+xml"},
  };
  for (const Asset& asset : kAssets) {
    server_->Get(asset.path, [&asset](const httplib::Request& request, httplib::Response& response) {
      const bool versioned = request.get_param_value("v") == AssetsVersion();
      response.set_header("Cache-Control", versioned ? "public, max-age=31536000, immutable" : "no-cache");
      response.set_content(std::string(*asset.content), asset.type);
    });
  }
}

// A refusal as the path asked for it: JSON for the API, for a page the page
// with its message in Czech.
void WebServer::AnswerRefusal(const httplib::Request& request, httplib::Response& response, const Failure& failure) {
  if (IsApiPath(RefusedPath(request))) {
    AnswerFailure(response, failure);
    return;
  }
  if (failure.status == kBadRequest) {
    // A request the library could not read came from no browser.
    response.set_content(failure.message + "\n", kText);
    return;
  }
  PageModel page = BuildSearchPage(planner_, {}, LocalMinuteOfDay());
  page.failure = failure;
  response.set_header("Content-Security-Policy", kContentPolicy);
  response.set_content(RenderPage(page), kHtml);
}

void WebServer::ServePage(const httplib::Request& request, httplib::Response& response) {
  const PageModel page = BuildSearchPage(planner_, ParseQuery(request.target), LocalMinuteOfDay());
  response.status = PageStatus(page);
  response.set_header("Content-Security-Policy", kContentPolicy);
  response.set_content(RenderPage(page), kHtml);
}

// All names, or with "q" the names matching what was typed, best first.
void WebServer::ServeStations(const httplib::Request& request, httplib::Response& response) {
  Result<Stations, Failure> stations = planner_.StationList();
  const Stations* matcher = ValueElseAnswerFailure(stations, response);
  if (!matcher) return;
  const QueryParameters parameters = ParseQuery(request.target);
  const auto typed = parameters.find(SuggestionKey::kTyped);
  if (typed == parameters.end()) {
    AnswerJson(response, 200, StationsJson((*matcher)->GetNames()));
    return;
  }
  const std::optional<std::size_t> limit = SuggestionLimit(parameters);
  if (!limit) {
    AnswerFailure(response, BadRequest("Počet návrhů (limit) musí být celé číslo od 1 do " +
                                       std::to_string(kMostSuggestions) + "."));
    return;
  }
  AnswerJson(response, 200, StationsJson((*matcher)->Suggest(typed->second, *limit)));
}

// Names typed without diacritics or case find their station as on the page;
// a name that means no station or several is a 400 that lists them.
void WebServer::ServeJourneys(const httplib::Request& request, httplib::Response& response) {
  SearchFields fields = ReadSearchFields(ParseQuery(request.target));
  Result<SearchForm, Failure> checked = CheckSearchFields(fields);
  SearchForm* form = ValueElseAnswerFailure(checked, response);
  if (!form) return;
  Result<std::vector<StationChoice>, Failure> open = planner_.ResolveNames(*form);
  const std::vector<StationChoice>* choices = ValueElseAnswerFailure(open, response);
  if (!choices) return;
  if (!choices->empty()) {
    AnswerJson(response, kBadRequest, ChoicesJson(*choices));
    return;
  }
  CopyStationNames(*form, fields);
  Result<std::vector<TimedJourney>, Failure> journeys =
      planner_.Search(*form, form->departure.value_or(LocalMinuteOfDay()));
  if (const std::vector<TimedJourney>* found = ValueElseAnswerFailure(journeys, response)) {
    AnswerJson(response, 200, JourneysJson(*found, fields));
  }
}

}  // namespace trasomat::web
