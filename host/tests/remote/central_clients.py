"""A central-control client against a running host, one scenario per call.

    central_clients.py <port> <scenario> <user> <password> [udp_port tcp_port]

"list" prints the module list the client is given; "execute" also runs the
stored UDP, TCP and COM commands and one that no module holds, with a UDP
and a TCP listener on 127.0.0.1: the sockets the scene holds
(CENTRAL_UDP_FD, CENTRAL_TCP_FD), or its own on the ports given. Each
prints "RESULT <name> <value>" lines.
"""
import asyncio
import json
import os
import socket
import sys
import threading

import websockets

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from remote_clients import ask, next_frame, result, sign_in_request  # noqa: E402

UDP_TEXT = "a1 b2\n0c"
TCP_TEXT = "PWR ON\r\n"
COM_TEXT = "7e 01 02 7f"


def command(connection, send_type, text, port=0, com=""):
    return {"connectionType": connection, "commandSendType": send_type, "address": "127.0.0.1",
            "port": port, "commandText": text, "com": com, "baudRate": 9600}


def held_socket(variable):
    """The socket the scene bound before the host started and handed down
    (its descriptor in the variable), or None."""
    descriptor = os.environ.get(variable)
    return socket.socket(fileno=int(descriptor)) if descriptor else None


class TcpSink(threading.Thread):
    def __init__(self, port):
        super().__init__(daemon=True)
        self.server = held_socket("CENTRAL_TCP_FD") or socket.create_server(("127.0.0.1", port))
        self.server.settimeout(15)
        self.received = b""

    def run(self):
        try:
            peer, _ = self.server.accept()
            peer.settimeout(5)
            while True:
                piece = peer.recv(4096)
                if not piece:
                    break
                self.received += piece
        except OSError:
            pass


async def signed_in(url, user, password):
    ws = await websockets.connect(url, max_size=None)
    await ws.send(sign_in_request(user, password, "pad-central", seize=True))
    reply = await next_frame(ws, 30)
    while "identificationID" not in reply:
        reply = await next_frame(ws, 30)
    result("signin", reply.get("code"))
    return ws


async def module_list(ws):
    reply = await ask(ws, "OrvaneMsg_GetModuleList")
    result("list.code", reply.get("code"))
    modules = reply.get("ModuleList", [])
    result("list.names", ",".join(m.get("moduleName", "") for m in modules))
    result("list.json", json.dumps(modules, sort_keys=True, ensure_ascii=False))
    for module in modules:
        count = 0
        for group in module.get("commandGroups", []):
            for package in group.get("commandPackages", []):
                count += len(package.get("commands", []))
        result("list.commands.%s" % module.get("moduleName"), count)


async def execute(ws, name, params):
    reply = await ask(ws, "OrvaneMsg_ExcuteCentreControlCommand", params, timeout=20)
    result("%s.code" % name, reply.get("code"))
    return reply


async def run_list(url, user, password):
    ws = await signed_in(url, user, password)
    await module_list(ws)
    await ws.close()


async def run_execute(url, user, password):
    udp_port, tcp_port, com = int(sys.argv[5]), int(sys.argv[6]), sys.argv[7]
    udp = held_socket("CENTRAL_UDP_FD")
    if udp is None:
        udp = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        udp.bind(("127.0.0.1", udp_port))
    udp.settimeout(5)
    tcp = TcpSink(tcp_port)
    tcp.start()
    ws = await signed_in(url, user, password)
    await module_list(ws)

    await execute(ws, "udp", command(1, 0, UDP_TEXT, udp_port))
    try:
        data, sender = udp.recvfrom(4096)
        result("udp.bytes", data.hex())
        result("udp.from_own_port", sender[1] == udp_port)
    except socket.timeout:
        result("udp.bytes", "none")

    await execute(ws, "tcp", command(2, 1, TCP_TEXT, tcp_port))
    tcp.join(10)
    result("tcp.bytes", tcp.received.hex())

    await execute(ws, "com", command(0, 0, COM_TEXT, com=com))

    refused = await execute(ws, "stranger", command(1, 0, "de ad", udp_port))
    result("stranger.msg", bool(refused.get("data", {}).get("msg")))
    try:
        udp.settimeout(1)
        data, _ = udp.recvfrom(4096)
        result("stranger.bytes", data.hex())
    except socket.timeout:
        result("stranger.bytes", "none")
    await ws.close()


def main():
    port, scenario = int(sys.argv[1]), sys.argv[2]
    user, password = sys.argv[3], sys.argv[4]
    url = "ws://127.0.0.1:%d" % port
    runs = {"list": run_list, "execute": run_execute}
    asyncio.run(runs[scenario](url, user, password))


if __name__ == "__main__":
    main()
