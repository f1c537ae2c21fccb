#include <cstdio>
#include <cstring>
#include <mutex>

#include "documents/Documents.h"
#include "resources/BuiltInPage.h"

namespace trasomat {

namespace {

// The page file of the current directory replaces the built-in page. It is
// read anew for every request, so a change shows at once.
constexpr const char* kPageFile = "Trasomat.html";

// The page is sent as a line of text: it ends at a NUL.
void EndAsLine(std::string& page) {
  page.resize(std::strlen(page.c_str()));
  page += "\r\n";
}

bool ReadPageFile(std::string& page) {
  std::FILE* file = std::fopen(kPageFile, "rb");
  if (file == nullptr) return false;
  char chunk[8192];
  size_t read;
  while ((read = std::fread(chunk, 1, sizeof chunk, file)) > 0) page.append(chunk, read);
  const bool complete = std::ferror(file) == 0;
  std::fclose(file);
  return complete;
}

SharedDocument MakeBuiltInPage() {
  std::string page(BuiltInMainPage());
  EndAsLine(page);
  return std::make_shared<const std::string>(std::move(page));
}

// The page last read from the file. A page read that has the same bytes is
// sent as this one: connections share it instead of each holding a copy.
class LastPageFile {
 public:
  SharedDocument Share(const std::string& page) {
    const std::lock_guard lock(mutex_);
    if (last_ == nullptr || *last_ != page) last_ = std::make_shared<const std::string>(page);
    return last_;
  }

 private:
  std::mutex mutex_;
  SharedDocument last_;
};

}  // namespace

SharedDocument GetMainPage() {
  static const SharedDocument builtIn = MakeBuiltInPage();
  static LastPageFile lastPageFile;
  // Kept from one request to the next: reading the file costs no allocation.
  thread_local std::string page;
  page.clear();
  if (!ReadPageFile(page)) return builtIn;
  EndAsLine(page);
  return lastPageFile.Share(page);
}

void SendMainPage(LineSender& socket) { socket.SendPiece(*GetMainPage()); }

}  // namespace trasomat
