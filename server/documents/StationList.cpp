#include "documents/Documents.h"
#include "documents/ResponseBuffer.h"

void SendStationList(LineSender& socket, const Timetable& timetable) {
  ResponseBuffer buffer;
  buffer.Reset(ResponseBuffer::kDocumentGrowthStep);
  buffer.AppendText("<SeznamStanic>\r\n");
  for (int32_t station = 0; station < timetable.GetStationCount(); ++station) {
    buffer.AppendText("  <Stanice>");
    buffer.AppendText(timetable.GetStationName(station));
    buffer.AppendText("</Stanice>\r\n");
  }
  buffer.AppendText("</SeznamStanic>");
  buffer.AppendByte('\0');
  socket.SendLine(buffer.Data());
}
