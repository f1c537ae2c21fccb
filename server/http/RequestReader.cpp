/*
 * Takes a request's bytes in pieces of any size: Take cuts them at each LF,
 * AppendWithoutCarriageReturns adds a piece to the current line within the limit, and EndLine
 * files each finished line, the first as the request line and a later blank one as the end. Once
 * the reading has ended, further bytes, a peer close or a time-up change nothing.
 */
#include "http/RequestReader.h"

#include <algorithm>

#include "common/text/CharacterClass.h"

namespace trasomat {

namespace {

bool IsBlankLine(const std::string& line) { return std::all_of(line.begin(), line.end(), IsSpace); }

}  // namespace

bool RequestReader::Take(std::string_view bytes) {
  while (end_ == RequestEnd::kReading && !bytes.empty()) {
    const size_t lineFeed = bytes.find('\n');
    if (!AppendWithoutCarriageReturns(bytes.substr(0, lineFeed))) {
      end_ = RequestEnd::kLineTooLong;
      break;
    }
    // Without an LF the line stays open for the next bytes.
    if (lineFeed == std::string_view::npos) break;
    EndLine();
    bytes.remove_prefix(lineFeed + 1);
  }
  return HasEnded();
}

void RequestReader::TakePeerClosed() {
  if (end_ != RequestEnd::kReading) return;
  if (!line_.empty()) EndLine();
  end_ = RequestEnd::kPeerClosed;
}

void RequestReader::TakeTimeUp() {
  if (end_ == RequestEnd::kReading) end_ = RequestEnd::kTimeUp;
}

// False, with the line filled up to the limit, when the bytes would take it beyond.
bool RequestReader::AppendWithoutCarriageReturns(std::string_view bytes) {
  while (!bytes.empty()) {
    const size_t carriageReturn = std::min(bytes.find('\r'), bytes.size());
    const size_t room = maxLineBytes_ - line_.size();
    // E.g. with a limit of 10, 8 bytes held and "abcd" next: room is 2, so "ab" is appended and
    // the line is too long.
    if (carriageReturn > room) {
      line_.append(bytes.substr(0, room));
      return false;
    }
    line_.append(bytes.substr(0, carriageReturn));
    bytes.remove_prefix(std::min(carriageReturn + 1, bytes.size()));
  }
  return true;
}

void RequestReader::EndLine() {
  if (!requestLineRead_) {
    requestLine_ = std::move(line_);
    requestLineRead_ = true;
  } else if (IsBlankLine(line_)) {
    end_ = RequestEnd::kBlankLine;
  }
  line_.clear();
}

}  // namespace trasomat
