#pragma once
// The front end's HTTP service: the page at "/", its script, style and icon
// under "static/", and the JSON API under "api/". It answers GET and HEAD.

#include <memory>
#include <string>

#include "JourneyPlanner.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace trasomat::web {

class GuardedHttpServer;

class WebServer {
 public:
  explicit WebServer(JourneyPlanner& planner);
  ~WebServer();
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  // Binds the listening socket; port 0 lets the system choose. Returns the
  // port, or -1 when the address cannot be bound.
  int Bind(const std::string& address, int port);
  // Serves until Stop(); false when it could not serve at all.
  bool Run();
  // Ends Run(); may be called from another thread.
  void Stop();

 private:
  void AddRoutes();
  void AddAssetRoutes();
  void AnswerRefusal(const httplib::Request& request, httplib::Response& response, const Failure& failure);
  void ServePage(const httplib::Request& request, httplib::Response& response);
  void ServeStations(const httplib::Request& request, httplib::Response& response);
  void ServeJourneys(const httplib::Request& request, httplib::Response& response);

  JourneyPlanner& planner_;
  std::unique_ptr<GuardedHttpServer> server_;
};

}  // namespace trasomat::web
