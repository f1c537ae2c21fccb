/*
 * StartService wraps Service in RunningService, whose member Service serves from construction
 * until the object is destroyed; Reload forwards to Service with a path source.
 */
#include "shell/ServiceStart.h"

#include "http/Service.h"

namespace trasomat {

namespace {

class RunningService final : public ServiceControl {
 public:
  RunningService(const ServerSettings& settings, ServiceEvents& events)
      : service_({settings.port, settings.timetablePath}, events) {}

  void Reload() override {
    // The lambda rereads the settings file each time Service calls it, so an edited path is used;
    // an unreadable file yields the default path.
    service_.Reload([] { return LoadSettingsFile(kSettingsFileName).timetablePath; });
  }

 private:
  Service service_;
};

}  // namespace

std::unique_ptr<ServiceControl> StartService(const ServerSettings& settings, ServiceEvents& events) {
  return std::make_unique<RunningService>(settings, events);
}

}  // namespace trasomat
