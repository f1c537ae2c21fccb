#include "LoopbackClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

LoopbackClient::LoopbackClient(int port) {
  handle = socket(AF_INET, SOCK_STREAM, 0);
  // These timeouts make a blocked send or recv return an error after ten seconds; Send and
  // ReceiveAll end their loops on that.
  timeval silence{10, 0};
  setsockopt(handle, SOL_SOCKET, SO_RCVTIMEO, &silence, sizeof silence);
  setsockopt(handle, SOL_SOCKET, SO_SNDTIMEO, &silence, sizeof silence);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  if (connect(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ADD_FAILURE() << "cannot connect to port " << port;
    Close();
  }
}

LoopbackClient::~LoopbackClient() { Close(); }

void LoopbackClient::Send(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // MSG_NOSIGNAL turns a write to a connection the server has closed into an error return
    // instead of SIGPIPE, which would end the whole test process.
    ssize_t sent = send(handle, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (sent <= 0) {
      ADD_FAILURE() << "send failed after " << done << " bytes";
      return;
    }
    // send may take fewer bytes than asked, so the loop resumes at the offset reached.
    done += static_cast<size_t>(sent);
  }
}

void LoopbackClient::ShutdownSending() { shutdown(handle, SHUT_WR); }

void LoopbackClient::Close() {
  // The -1 guard lets Close run twice, once explicitly and again from the destructor.
  if (handle >= 0) {
    close(handle);
    handle = -1;
  }
}

bool LoopbackClient::WaitReadable(std::chrono::milliseconds timeout) {
  pollfd waiting{handle, POLLIN, 0};
  // Only a result of 1 counts: 0 is a timeout and -1 an error, such as polling a closed handle.
  return poll(&waiting, 1, static_cast<int>(timeout.count())) == 1;
}

std::string LoopbackClient::ReceiveAll() {
  std::string received;
  char buffer[4096];
  ssize_t count;
  // recv returns 0 when the server closes and -1 on error or after the receive timeout; either
  // ends the loop, so a silent server yields what arrived so far.
  while ((count = recv(handle, buffer, sizeof buffer, 0)) > 0) {
    received.append(buffer, static_cast<size_t>(count));
  }
  return received;
}

std::string Fetch(int port, const std::string& request) {
  LoopbackClient client(port);
  client.Send(request);
  return client.ReceiveAll();
}
