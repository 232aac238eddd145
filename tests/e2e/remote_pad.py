"""A remote-control pad (python3-websockets) against the program's own
server, one step per call, run in the program's network namespace:

    remote_pad.py <port> <user> <password> black <on|off>

It signs in, switches the black screen and waits until the program says the
switch has finished; "RESULT <name> <value>" lines say what it saw.
"""
import asyncio
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "host", "tests", "remote"))
import websockets  # noqa: E402
from remote_clients import ask, black_state, next_frame, result, sign_in_request  # noqa: E402


async def black(url, user, password, wanted):
    async with websockets.connect(url, max_size=None) as ws:
        await ws.send(sign_in_request(user, password, "e2e-pad", seize=True))
        result("signin", (await next_frame(ws, 30)).get("code"))
        reply = await ask(ws, "OrvaneMsg_BlackScreen", {"blackscreen": wanted})
        result("reply", reply.get("data", {}).get("blackscreen"))
        state = await black_state(ws, wanted)
        result("state", bool(state.get("blackscreen")))
        result("switching", bool(state.get("blackscreenSwitching")))


def main():
    port, user, password, step = sys.argv[1:5]
    url = "ws://127.0.0.1:%s" % port
    if step == "black":
        asyncio.run(black(url, user, password, sys.argv[5] == "on"))
    else:
        raise SystemExit("unknown step %r" % step)


if __name__ == "__main__":
    main()
