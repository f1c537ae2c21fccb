#include "WebServer.h"

#include <httplib.h>

#include <ctime>

#include "HtmlPage.h"
#include "JsonApi.h"
#include "PageAssets.h"
#include "SearchPage.h"
#include "WholeNumber.h"

namespace {

constexpr const char* kHtml = "text/html; charset=utf-8";
constexpr const char* kJson = "application/json; charset=utf-8";
constexpr int kNotFound = 404;
constexpr std::size_t kDefaultSuggestions = 10;
constexpr int kMostSuggestions = 50;

// The page loads nothing but its own script and style, and talks only to
// its own API.
constexpr const char* kContentPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; connect-src 'self'; img-src 'self'; "
    "form-action 'self'; base-uri 'none'; frame-ancestors 'none'";

// The local time of day as the time field shows it by default.
std::string Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return FormatClock(local.tm_hour * 60 + local.tm_min);
}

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
const T* ValueElseAnswerFailure(const OrFailure<T>& outcome, httplib::Response& response) {
  if (const Failure* failure = std::get_if<Failure>(&outcome)) {
    AnswerFailure(response, *failure);
    return nullptr;
  }
  return &std::get<T>(outcome);
}

// The number of suggestions asked for, or nothing when it is no number in range.
std::optional<std::size_t> SuggestionLimit(const QueryParameters& parameters) {
  const auto found = parameters.find("limit");
  if (found == parameters.end()) return kDefaultSuggestions;
  const std::optional<int> limit = WholeNumber(found->second, 1, kMostSuggestions);
  if (!limit) return std::nullopt;
  return static_cast<std::size_t>(*limit);
}

}  // namespace

WebServer::WebServer(JourneyPlanner& planner) : planner_(planner), server_(std::make_unique<httplib::Server>()) {
  server_->set_default_headers({{"X-Content-Type-Options", "nosniff"}, {"Referrer-Policy", "no-referrer"}});
  AddRoutes();
}

WebServer::~WebServer() = default;

int WebServer::Bind(const std::string& address, int port) {
  if (port == 0) return server_->bind_to_any_port(address);
  return server_->bind_to_port(address, port) ? port : -1;
}

bool WebServer::Run() { return server_->listen_after_bind(); }

void WebServer::Stop() { server_->stop(); }

void WebServer::AddRoutes() {
  server_->Get("/", [this](const httplib::Request& request, httplib::Response& response) {
    ServePage(request, response);
  });
  server_->Get("/static/page.js", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(std::string(kPageScript), "text/javascript; charset=utf-8");
  });
  server_->Get("/static/page.css", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(std::string(kPageStyle), "text/css; charset=utf-8");
  });
  server_->Get("/api/stations", [this](const httplib::Request& request, httplib::Response& response) {
    ServeStations(request, response);
  });
  server_->Get("/api/journeys", [this](const httplib::Request& request, httplib::Response& response) {
    ServeJourneys(request, response);
  });
  server_->set_error_handler([](const httplib::Request& request, httplib::Response& response) {
    if (!response.body.empty() || response.status != kNotFound) return;
    if (request.path.rfind("/api/", 0) == 0) {
      AnswerFailure(response, {kNotFound, "Taková adresa v API není."});
    } else {
      response.set_content("Stránka nenalezena.\n", "text/plain; charset=utf-8");
    }
  });
}

void WebServer::ServePage(const httplib::Request& request, httplib::Response& response) {
  const PageModel page = BuildSearchPage(planner_, ParseQuery(request.target), Now());
  response.status = PageStatus(page);
  response.set_header("Content-Security-Policy", kContentPolicy);
  response.set_content(RenderPage(page), kHtml);
}

// All names, or with "q" the names matching what was typed, best first.
void WebServer::ServeStations(const httplib::Request& request, httplib::Response& response) {
  const OrFailure<Stations> stations = planner_.StationList();
  const Stations* matcher = ValueElseAnswerFailure(stations, response);
  if (!matcher) return;
  const QueryParameters parameters = ParseQuery(request.target);
  const auto typed = parameters.find("q");
  if (typed == parameters.end()) {
    AnswerJson(response, 200, StationsJson((*matcher)->Names()));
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

void WebServer::ServeJourneys(const httplib::Request& request, httplib::Response& response) {
  const OrFailure<SearchForm> form = CheckSearchFields(ReadSearchFields(ParseQuery(request.target)));
  const SearchForm* checked = ValueElseAnswerFailure(form, response);
  if (!checked) return;
  const OrFailure<std::vector<Journey>> journeys = planner_.Search(*checked);
  if (const std::vector<Journey>* found = ValueElseAnswerFailure(journeys, response)) {
    AnswerJson(response, 200, JourneysJson(*found));
  }
}
