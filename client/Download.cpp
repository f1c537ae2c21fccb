#include "Download.h"

#include <curl/curl.h>

#include <QFile>
#include <memory>

namespace dotaznik {

namespace {

// A server that connects nowhere or stops sending for this long counts as not
// answering; without it a silent server would freeze the window for good.
constexpr long kStallSeconds = 30;

size_t AppendToBody(char* data, size_t size, size_t count, void* body) {
  static_cast<QByteArray*>(body)->append(data, static_cast<qsizetype>(size * count));
  return size * count;
}

struct EasyHandleDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

bool Fetch(const QByteArray& url, QByteArray& body) {
  std::unique_ptr<CURL, EasyHandleDeleter> curl(curl_easy_init());
  if (!curl) {
    return false;
  }
  CURL* handle = curl.get();
  curl_easy_setopt(handle, CURLOPT_URL, url.constData());
  // Whatever the user typed as server, only plain HTTP is spoken.
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http");
  curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, kStallSeconds);
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, AppendToBody);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
  return curl_easy_perform(handle) == CURLE_OK;
}

}  // namespace

bool DownloadToFile(const QByteArray& url, const QString& fileName) {
  QByteArray body;
  if (!Fetch(url, body)) {
    return false;
  }
  QFile file(fileName);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(body) == body.size();
}

}  // namespace dotaznik
