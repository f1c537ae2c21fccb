#include <cstdio>

#include "documents/Documents.h"
#include "documents/ResponseBuffer.h"
#include "resources/BuiltInPage.h"

namespace {

// The page file of the current directory replaces the built-in page. It is
// read anew for every request, so a change shows at once.
constexpr const char* kPageFile = "Trasomat.html";

bool AppendPageFile(ResponseBuffer& buffer) {
  std::FILE* file = std::fopen(kPageFile, "rb");
  if (file == nullptr) return false;
  char chunk[8192];
  size_t read;
  while ((read = std::fread(chunk, 1, sizeof chunk, file)) > 0) buffer.AppendText({chunk, read});
  bool complete = std::ferror(file) == 0;
  std::fclose(file);
  return complete;
}

}  // namespace

void SendMainPage(LineSender& socket) {
  ResponseBuffer buffer;
  buffer.Reset(ResponseBuffer::kDocumentGrowthStep);
  if (!AppendPageFile(buffer)) {
    buffer.Reset(ResponseBuffer::kDocumentGrowthStep);
    buffer.AppendText(BuiltInMainPage());
  }
  buffer.AppendByte('\0');
  socket.SendLine(buffer.Data());
}
