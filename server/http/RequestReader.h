#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace trasomat {

// Why the reading of a request ended.
enum class RequestEnd {
  kReading,      // not yet
  kBlankLine,    // the blank line after the header lines
  kPeerClosed,   // the peer ended its sending, or the connection failed
  kLineTooLong,  // a line grew beyond the line limit
  kTimeUp,       // the time for reading ran out
};

// Reads a request from the bytes a peer sends, as they come: the request
// line, then header lines up to the first blank one (white space only), which
// are not interpreted. LF ends a line; a CR is dropped wherever it stands.
// When the peer ends its sending, a line it had begun counts as a line.
// Bytes after the blank line are not looked at.
class RequestReader {
 public:
  explicit RequestReader(size_t maxLineBytes) : maxLineBytes_(maxLineBytes) {}

  // Reads on in `bytes`; true once the reading has ended.
  bool Take(std::string_view bytes);
  void TakePeerClosed();
  void TakeTimeUp();

  RequestEnd GetEnd() const { return end_; }
  bool HasEnded() const { return end_ != RequestEnd::kReading; }
  // Empty when not even an empty line arrived. Only what fits the line limit.
  const std::string& GetRequestLine() const { return requestLine_; }

 private:
  bool AppendWithoutCarriageReturns(std::string_view bytes);
  void EndLine();

  size_t maxLineBytes_;
  std::string line_;  // the line being read
  std::string requestLine_;
  bool requestLineRead_ = false;
  RequestEnd end_ = RequestEnd::kReading;
};

}  // namespace trasomat
