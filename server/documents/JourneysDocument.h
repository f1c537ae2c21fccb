#pragma once

#include "documents/LineSender.h"
#include "documents/ResponseBuffer.h"
#include "search/Journey.h"
#include "timetable/Timetable.h"

namespace trasomat {

// <Spojeni> with the journeys handed to it, followed by the CR LF that
// SendLine adds. Each journey is sent as a piece as soon as it is added, so
// the peer reads the first while later ones are searched. Once a piece
// cannot be sent the document is left unfinished: nothing more would reach
// the peer.
class JourneysDocument {
 public:
  JourneysDocument(LineSender& socket, const Timetable& timetable);
  JourneysDocument(const JourneysDocument&) = delete;
  JourneysDocument& operator=(const JourneysDocument&) = delete;

  // False once the peer has gone.
  bool Add(const Journey& journey);
  // Sends the end of the document, unless the peer has gone.
  void Finish();

 private:
  LineSender& socket_;
  const Timetable& timetable_;
  ResponseBuffer buffer_;
  bool peerGone_ = false;
};

}  // namespace trasomat
