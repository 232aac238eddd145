"""Request round trips against one remote-control endpoint.

    heartbeat_client.py <port> <count> [request JSON]

Signs in (admin/pw), then sends <count> requests (a HeartBeat unless one is
given) one after the other, each waiting for its reply, and prints
"P50 <us>" and "P99 <us>".
"""
import asyncio
import json
import sys
import time

import websockets


async def run(port, count, beat):
    async with websockets.connect("ws://127.0.0.1:%d" % port, max_size=None) as ws:
        await ws.send(json.dumps({"OrvaneMsg": "OrvaneMsg_Authentication", "identificationID": "s",
                                  "params": {"username": "admin", "password": "pw", "deviceid": "bench"}}))
        await ws.recv()
        times = []
        for i in range(count + 100):
            start = time.perf_counter_ns()
            await ws.send(beat)
            await ws.recv()
            if i >= 100:  # the first ones warm both sides up
                times.append((time.perf_counter_ns() - start) / 1000.0)
        times.sort()
        print("P50 %.1f" % times[len(times) // 2])
        print("P99 %.1f" % times[min(len(times) - 1, (len(times) * 99) // 100)], flush=True)


HEART_BEAT = json.dumps({"OrvaneMsg": "OrvaneMsg_HeartBeat", "identificationID": "h",
                         "params": {"deviceid": "bench"}})
asyncio.run(run(int(sys.argv[1]), int(sys.argv[2]), sys.argv[3] if len(sys.argv) > 3 else HEART_BEAT))
