"""The outside peers of the central-control page scene, for one host run.

    central_page_clients.py <ws_port> <user> <password> <udp_port> <marker> <far_pty> <done_file>

A python3-websockets client signs in, writes <marker> and waits for
"OrvaneMsg_UpdateModuleList"; a UDP listener on 127.0.0.1:<udp_port> keeps
what the page's test button and the linkage page send; a splicer on the far
end of a pty pair answers each user-mode recall with its confirmation. Runs
until <done_file> exists; prints "RESULT <name> <value>" lines.
"""
import asyncio
import json
import os
import socket
import sys
import threading
import time
import tty

import websockets

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from remote_clients import next_frame, result, sign_in_request  # noqa: E402

WS_PORT, USER, PASSWORD, UDP_PORT, MARKER, FAR, DONE = sys.argv[1:8]
datagrams = []
serial_read = bytearray()
recalls = []


def udp_listener():
    sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sock.bind(("127.0.0.1", int(UDP_PORT)))
    sock.settimeout(0.5)
    while not os.path.exists(DONE):
        try:
            datagrams.append(sock.recvfrom(2048)[0].hex())
        except socket.timeout:
            pass


def splicer():
    fd = os.open(FAR, os.O_RDWR | os.O_NOCTTY | os.O_NONBLOCK)
    tty.setraw(fd)
    while not os.path.exists(DONE):
        try:
            serial_read.extend(os.read(fd, 4096))
        except BlockingIOError:
            time.sleep(0.05)
            continue
        at = serial_read.find(bytes.fromhex("e90111"))
        while at >= 0 and len(serial_read) >= at + 8:
            frame = bytes(serial_read[at:at + 8])
            recalls.append(frame.hex())
            os.write(fd, frame)
            del serial_read[:at + 8]
            at = serial_read.find(bytes.fromhex("e90111"))
    os.close(fd)


async def client():
    ws = await websockets.connect("ws://127.0.0.1:%s" % WS_PORT, max_size=None)
    await ws.send(sign_in_request(USER, PASSWORD, "pad-page", seize=True))
    reply = await next_frame(ws, 30)
    while "identificationID" not in reply:
        reply = await next_frame(ws, 30)
    result("signin", reply.get("code"))
    open(MARKER, "w").close()
    names = []
    deadline = time.monotonic() + 180
    while time.monotonic() < deadline and not os.path.exists(DONE):
        try:
            frame = await next_frame(ws, 1)
        except asyncio.TimeoutError:
            continue
        name = frame.get("OrvaneMsg", "")
        if name == "OrvaneMsg_UpdateModuleList":
            result("update", "1")
            break
        names.append(name)
    result("seen", ",".join(names) or "none")
    await ws.close()


threads = [threading.Thread(target=udp_listener, daemon=True), threading.Thread(target=splicer, daemon=True)]
for thread in threads:
    thread.start()
asyncio.run(client())
end = time.monotonic() + 200
while not os.path.exists(DONE) and time.monotonic() < end:
    time.sleep(0.2)
time.sleep(0.5)
result("datagrams", ",".join(datagrams) or "none")
result("recalls", ",".join(recalls) or "none")
