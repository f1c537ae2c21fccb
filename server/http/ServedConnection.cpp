#include "http/ServedConnection.h"

#include <sys/epoll.h>

#include <algorithm>
#include <array>
#include <utility>

#include "common/LocalClock.h"
#include "http/Answer.h"
#include "http/ControlBytes.h"

namespace trasomat {

namespace {

// Bytes taken from the socket at a time, and at most in one turn, so that a
// peer that sends without end shares its loop with the others.
constexpr size_t kReceiveBytes = 16 * 1024;
constexpr int kReceivesPerTurn = 4;

}  // namespace

ServedConnection::ServedConnection(SocketHandle handle, const ServiceParts& service, std::function<void()> wakeLoop)
    : socket_(handle),
      number_(handle),
      service_(service),
      wakeLoop_(std::move(wakeLoop)),
      reader_(service.limits.maxLineBytes) {}

void ServedConnection::Begin() {
  LogLine("Navázáno spojení.");
  service_.events.RequestStarted();
  deadline_ = Clock::now() + service_.limits.receiveTime;
  ReceiveRequest();
}

uint32_t ServedConnection::GetInterest() const {
  switch (stage_) {
    case Stage::kReading:
    case Stage::kLingering:
      return EPOLLIN;
    case Stage::kAnswering:
      return sendBlocked_ ? uint32_t{EPOLLOUT} : 0;
    case Stage::kClosed:
      break;
  }
  return 0;
}

void ServedConnection::OnSocketReady(uint32_t events) {
  switch (stage_) {
    case Stage::kReading:
      ReceiveRequest();
      return;
    case Stage::kAnswering:
      // A peer that resets its connection while its search runs needs no more of it.
      if (!sendBlocked_ && (events & (EPOLLERR | EPOLLHUP)) != 0) {
        EndAnswer(AnswerEnd::kPeerGone);
      } else {
        SendWaiting();
      }
      return;
    case Stage::kLingering:
      DropPeerBytes();
      return;
    case Stage::kClosed:
      return;
  }
}

void ServedConnection::OnSearchOutput() {
  if (stage_ == Stage::kAnswering && !sendBlocked_) SendWaiting();
}

void ServedConnection::OnClock(Clock::time_point now) {
  if (now < deadline_) return;
  switch (stage_) {
    case Stage::kReading:
      reader_.TakeTimeUp();
      StartAnswer();
      return;
    case Stage::kAnswering:
      EndAnswer(AnswerEnd::kTimeUp);
      return;
    case Stage::kLingering:
      CloseNow();
      return;
    case Stage::kClosed:
      return;
  }
}

void ServedConnection::OnServiceStop() {
  if (stage_ != Stage::kReading) return;
  service_.events.RequestEnded();
  CloseNow();
}

void ServedConnection::Cut() {
  switch (stage_) {
    case Stage::kReading:
      OnServiceStop();
      return;
    case Stage::kAnswering:
      EndAnswer(AnswerEnd::kPeerGone);
      return;
    case Stage::kLingering:
      CloseNow();
      return;
    case Stage::kClosed:
      return;
  }
}

void ServedConnection::ReceiveRequest() {
  std::array<char, kReceiveBytes> bytes;
  for (int i = 0; i < kReceivesPerTurn; ++i) {
    const Result<size_t, Stall> received = socket_.Receive(bytes);
    if (!received) {
      if (received.GetError() == Stall::kWouldWait) return;
      reader_.TakePeerClosed();
      break;
    }
    if (reader_.Take({bytes.data(), *received})) break;
  }
  if (reader_.HasEnded()) StartAnswer();
}

// The timetable is taken now: a reload from here on does not change this answer.
void ServedConnection::StartAnswer() {
  stage_ = Stage::kAnswering;
  deadline_ = Clock::time_point::max();
  std::shared_ptr<const ServedTimetable> timetable = service_.timetable.Get();
  Request request = ReadRequest(reader_, timetable->indexed.timetable, LocalMinuteOfDay());
  reader_ = RequestReader(0);  // its lines are not needed any more
  if (request.answer == Answer::kJourneys) {
    if (TryStartSearch(request, timetable)) return;
    request = OverloadedRequest();
  }
  LogLine(DescribeAnswer(request));
  ReadyAnswer answer = MakeAnswer(request, *timetable);
  unsent_ = std::move(answer.own);
  unsentShared_ = std::move(answer.shared);
  SendWaiting();
}

bool ServedConnection::TryStartSearch(Request& request, const std::shared_ptr<const ServedTimetable>& timetable) {
  const std::string description = DescribeAnswer(request);
  SearchJob job{std::move(request), timetable, std::make_shared<SearchOutput>(wakeLoop_),
                Clock::now() + service_.limits.searchQueueWait};
  std::shared_ptr<SearchOutput> output = job.output;
  if (!service_.searches.TrySubmit(job)) {
    request = std::move(job.request);
    return false;
  }
  search_ = std::move(output);
  LogLine(description);
  return true;
}

// Sends until all is out, the peer's window is full, or the connection fails.
// The answer is complete once everything is sent and a search has finished.
void ServedConnection::SendWaiting() {
  sendBlocked_ = false;
  deadline_ = Clock::time_point::max();
  for (;;) {
    const auto [own, shared] = NextUnsent();
    if (own.empty() && shared.empty()) {
      const bool complete = search_ == nullptr || search_->TakeWaiting(unsent_);
      if (unsent_.empty()) {
        if (complete) EndAnswer(AnswerEnd::kSent);
        return;
      }
      continue;
    }
    if (sendDeadline_ == Clock::time_point::max()) sendDeadline_ = Clock::now() + service_.limits.sendTime;
    const Result<size_t, Stall> sent = own.empty() ? socket_.Send(shared) : socket_.Send(own, shared);
    if (sent) {
      MarkSent(*sent);
    } else if (sent.GetError() == Stall::kWouldWait) {
      sendBlocked_ = true;
      deadline_ = sendDeadline_;
      if (Clock::now() >= deadline_) EndAnswer(AnswerEnd::kTimeUp);
      return;
    } else {
      EndAnswer(AnswerEnd::kPeerGone);
      return;
    }
  }
}

// The bytes to send next, own and shared; both empty once everything taken
// so far is out. The header and a shared document go out in one send.
std::pair<std::string_view, std::string_view> ServedConnection::NextUnsent() const {
  const std::string_view own = std::string_view(unsent_).substr(unsentStart_);
  if (unsentShared_ == nullptr) return {own, {}};
  return {own, std::string_view(*unsentShared_).substr(unsentSharedStart_)};
}

// Bytes sent are let go: the own buffer is emptied for the next piece of a
// search, a shared document is released once it is out.
void ServedConnection::MarkSent(size_t count) {
  const size_t ownCount = std::min(count, unsent_.size() - unsentStart_);
  unsentStart_ += ownCount;
  if (unsentStart_ == unsent_.size()) {
    unsent_.clear();
    unsentStart_ = 0;
  }
  if (unsentShared_ == nullptr) return;
  unsentSharedStart_ += count - ownCount;
  if (unsentSharedStart_ == unsentShared_->size()) {
    unsentShared_.reset();
    unsentSharedStart_ = 0;
  }
}

void ServedConnection::EndAnswer(AnswerEnd end) {
  if (search_ != nullptr) {
    search_->Abandon();  // ends a search that still runs
    search_.reset();
  }
  unsent_ = {};
  unsentShared_.reset();
  LogLine("Ukončeno spojení [" + std::to_string(stopwatch_.ElapsedMilliseconds()) + " ms].");
  service_.events.RequestEnded();
  switch (end) {
    case AnswerEnd::kSent:
      socket_.ShutdownSending();
      stage_ = Stage::kLingering;
      deadline_ = Clock::now() + service_.limits.lingerTime;
      DropPeerBytes();
      return;
    case AnswerEnd::kPeerGone:
      CloseNow();
      return;
    case AnswerEnd::kTimeUp:
      socket_.Reset();
      CloseNow();
      return;
  }
}

// Reads and drops what the peer still sends, until it ends its sending: then
// every byte of the answer has reached it.
void ServedConnection::DropPeerBytes() {
  std::array<char, kReceiveBytes> bytes;
  for (int i = 0; i < kReceivesPerTurn; ++i) {
    const Result<size_t, Stall> received = socket_.Receive(bytes);
    if (!received) {
      if (received.GetError() != Stall::kWouldWait) CloseNow();
      return;
    }
  }
}

void ServedConnection::CloseNow() {
  socket_.Close();
  stage_ = Stage::kClosed;
  deadline_ = Clock::time_point::max();
}

void ServedConnection::LogLine(const std::string& text) const {
  service_.events.Log(WithoutControlBytes(std::to_string(number_) + " - " + text));
}

}  // namespace trasomat
