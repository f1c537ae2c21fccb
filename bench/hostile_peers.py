#!/usr/bin/env python3
"""Peers that hold connections to a server open without finishing a request.

hostile_peers.py PORT COUNT MODE SECONDS [TARGET]
  MODE silent:    connect and send nothing
       partial:   send a request line without the blank line that ends the request
       slowloris: send a request line, then one header byte a second
       malformed: send a request line that is none, then nothing
       unread:    ask for TARGET with a small receive window, then read nothing
Prints "ready N" once N connections are open (those the system refused are
left out), keeps them for SECONDS, then "closed M" for those the server has
closed by then, closes them and ends. Loopback only.
"""
import resource
import socket
import sys
import time


def main():
    port, count, mode, seconds = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3], float(sys.argv[4])
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (min(hard, count + 100), hard))
    peers = []
    for _ in range(count):
        peer = socket.socket()
        peer.settimeout(5)
        if mode == "unread":
            peer.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
        try:
            peer.connect(("127.0.0.1", port))
            if mode in ("partial", "slowloris"):
                peer.sendall(b"GET / HTTP/1.1\r\n")
            elif mode == "unread":
                peer.sendall(f"GET {sys.argv[5]} HTTP/1.0\r\n\r\n".encode())
            elif mode == "malformed":
                peer.sendall(b"NONSENSE\r\n\r\n")
            peer.setblocking(False)
            peers.append(peer)
        except OSError:
            peer.close()
    print(f"ready {len(peers)}", flush=True)
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        time.sleep(min(1.0, max(end - time.monotonic(), 0)))
        if mode == "slowloris":
            for peer in peers:
                try:
                    peer.send(b"X")
                except OSError:
                    pass
    print(f"closed {sum(closed_by_server(peer) for peer in peers)}", flush=True)
    for peer in peers:
        peer.close()


def closed_by_server(peer):
    """Whether the server has ended the connection (after any answer it sent)."""
    try:
        while True:
            data = peer.recv(65536)
            if not data:
                return True
    except BlockingIOError:
        return False
    except OSError:
        return True


if __name__ == "__main__":
    main()
