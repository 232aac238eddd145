"""A local stand-in for the cloud control platform, for tests.

    cloud_platform.py [--port 7200] [--server-id 7]

Listens on 127.0.0.1 and speaks the platform's side of the link (see
orvanedll/remote/cloud/PROTOCOL.md): every message is a JSON object routed
by its "type". When a program connects, the stand-in prints

    CONNECT <path and query the program asked for>

sends its login message {"type": "orvane_login", "orvane_server_id": N}
and then prints every frame the program sends, as one line each:

    FRAME <the frame as compact JSON>

Each line the test writes to standard input is one JSON object, sent to the
connected program as it stands (commands carry their "type", "uuid" and
"data"). The line "login" sends the login message again. The stand-in
prints "LISTENING <port>" once it listens and "CLOSED" when the program's
link ends; it runs until its standard input ends.
Written against python3-websockets (the asyncio server).
"""
import argparse
import asyncio
import json
import sys

import websockets


def say(*parts):
    print(*parts, flush=True)


class Platform:
    def __init__(self, server_id):
        self.server_id = server_id
        self.link = None

    def login(self):
        return json.dumps({"type": "orvane_login", "orvane_server_id": self.server_id})

    async def serve(self, ws, path=None):
        request_path = path if path is not None else ws.path
        say("CONNECT", request_path)
        self.link = ws
        await ws.send(self.login())
        try:
            async for frame in ws:
                try:
                    parsed = json.loads(frame)
                except ValueError:
                    say("BADFRAME", len(frame))
                    continue
                say("FRAME", json.dumps(parsed, ensure_ascii=False, separators=(",", ":"), sort_keys=True))
        except websockets.ConnectionClosed:
            pass
        finally:
            if self.link is ws:
                self.link = None
            say("CLOSED")

    async def commands(self):
        loop = asyncio.get_running_loop()
        while True:
            line = await loop.run_in_executor(None, sys.stdin.readline)
            if not line:
                return
            line = line.strip()
            if not line or self.link is None:
                continue
            await self.link.send(self.login() if line == "login" else line)


async def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=7200)
    parser.add_argument("--server-id", type=int, default=7)
    arguments = parser.parse_args()
    platform = Platform(arguments.server_id)
    async with websockets.serve(platform.serve, "127.0.0.1", arguments.port, max_size=1 << 20) as server:
        port = server.sockets[0].getsockname()[1]
        say("LISTENING", port)
        await platform.commands()


if __name__ == "__main__":
    asyncio.run(main())
