"""Remote-control clients against a running host, one scenario per call.

    remote_clients.py <port> <scenario> [user password]

Each scenario prints "RESULT <name> <value>" lines for the test to read.
Written against python3-websockets (the asyncio client).
"""
import asyncio
import base64
import json
import os
import socket
import struct
import subprocess
import sys
import time

import websockets


def request(name, params=None, ident=None):
    message = {"OrvaneMsg": name, "identificationID": ident or name + "-id"}
    if params is not None:
        message["params"] = params
    return json.dumps(message)


def sign_in_request(user, password, device, seize=False, rtmp=False):
    return request("OrvaneMsg_Authentication",
                   {"username": user, "password": password, "deviceid": device,
                    "ip": "127.0.0.1", "seize": seize, "bUseRtmpPushStream": rtmp})


def result(name, value):
    print("RESULT %s %s" % (name, value), flush=True)


async def next_frame(ws, timeout=10):
    return json.loads(await asyncio.wait_for(ws.recv(), timeout))


async def closed_within(ws, seconds):
    try:
        while True:
            await asyncio.wait_for(ws.recv(), seconds)
    except websockets.ConnectionClosed:
        return True
    except asyncio.TimeoutError:
        return False


async def sign_in(url, user, password):
    async with websockets.connect(url, max_size=None) as ws:
        await ws.send(sign_in_request(user, password, "pad-1"))
        reply = await next_frame(ws, 30)
        result("signin.code", reply.get("code"))
        result("signin.playUrl", reply.get("data", {}).get("playUrl", ""))
        result("signin.supportMode", reply.get("data", {}).get("supportMode"))
        # Indented rendering of one object.
        await ws.send(request("OrvaneMsg_HeartBeat", {"deviceid": "pad-1"}))
        # Notifications of the project's changes may come first.
        text = await asyncio.wait_for(ws.recv(), 10)
        while "identificationID" not in json.loads(text):
            text = await asyncio.wait_for(ws.recv(), 10)
        result("heartbeat.indented", text == json.dumps(json.loads(text), indent=4, ensure_ascii=False) + "\n")
        result("heartbeat.deviceid", json.loads(text)["data"]["deviceid"])
        # Stay signed in while the test reads the preview.
        await asyncio.sleep(float(os.environ.get("REMOTE_HOLD_SECONDS", "0")))


async def seize(url, user, password):
    async with websockets.connect(url) as first, websockets.connect(url) as second:
        await first.send(sign_in_request(user, password, "pad-1"))
        result("first.code", (await next_frame(first, 30)).get("code"))
        await asyncio.sleep(0.2)
        await second.send(sign_in_request(user, password, "pad-2"))
        refused = await next_frame(second, 30)
        result("second.code", refused.get("code"))
        result("second.error", refused.get("data", {}).get("error"))
        result("second.deviceid", refused.get("data", {}).get("deviceid"))
        await second.send(sign_in_request(user, password, "pad-2", seize=True))
        taken = await next_frame(second, 30)
        result("seize.code", taken.get("code"))
        told = await next_frame(first, 10)
        # Passing over what the first client was told while signed in.
        while told.get("OrvaneMsg") != "OrvaneMsg_DisconnectWebSocket" and "identificationID" not in told:
            told = await next_frame(first, 10)
        result("first.told", told.get("OrvaneMsg"))
        result("first.discode", told.get("data", {}).get("discode"))
        result("first.newdevice", told.get("data", {}).get("deviceid"))
        result("first.closed", await closed_within(first, 10))


async def rtmp_preview(url, user, password):
    """Two sessions in turn, each asking for the RTMP preview."""
    for session in (1, 2):
        async with websockets.connect(url) as ws:
            await ws.send(sign_in_request(user, password, "pad-rtmp", seize=True, rtmp=True))
            reply = await next_frame(ws, 30)
            result("rtmp.%d.code" % session, reply.get("code"))
            result("rtmp.%d.playUrl" % session, reply.get("data", {}).get("playUrl", ""))


def raw_frame(text):
    payload = text.encode()
    mask = os.urandom(4)
    head = bytes([0x81])
    if len(payload) < 126:
        head += bytes([0x80 | len(payload)])
    elif len(payload) < 65536:
        head += bytes([0x80 | 126]) + struct.pack(">H", len(payload))
    else:
        head += bytes([0x80 | 127]) + struct.pack(">Q", len(payload))
    return head + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(payload))


def no_pings(port, user, password):
    """A client that signs in and never answers a ping."""
    sock = socket.create_connection(("127.0.0.1", port))
    key = base64.b64encode(os.urandom(16)).decode()
    sock.sendall(("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n"
                  "Connection: Upgrade\r\nSec-WebSocket-Key: %s\r\n"
                  "Sec-WebSocket-Version: 13\r\n\r\n" % key).encode())
    head = b""
    while b"\r\n\r\n" not in head:
        head += sock.recv(4096)
    result("raw.handshake", head.startswith(b"HTTP/1.1 101"))
    sock.sendall(raw_frame(sign_in_request(user, password, "raw", seize=True)))
    start = time.monotonic()
    pings = 0
    sock.settimeout(1.0)
    buffered = b""
    while time.monotonic() - start < 30:
        try:
            chunk = sock.recv(65536)
        except socket.timeout:
            continue
        if not chunk:
            break
        buffered += chunk
        # Count ping frames (opcode 9, unmasked from the server).
        while len(buffered) >= 2:
            length = buffered[1] & 0x7f
            offset = 2
            if length == 126:
                length, offset = struct.unpack(">H", buffered[2:4])[0], 4
            elif length == 127:
                length, offset = struct.unpack(">Q", buffered[2:10])[0], 10
            if len(buffered) < offset + length:
                break
            if buffered[0] & 0x0f == 0x9:
                pings += 1
            if buffered[0] & 0x0f == 0x8:
                buffered = b""
                break
            buffered = buffered[offset + length:]
    result("raw.pings", pings)
    result("raw.dropped_after", "%.1f" % (time.monotonic() - start))
    sock.close()


async def big_frame(url, user, password):
    async with websockets.connect(url, max_size=None) as ws:
        await ws.send(sign_in_request(user, password, "pad-big", seize=True))
        result("big.signin", (await next_frame(ws, 30)).get("code"))
        try:
            await ws.send("{\"OrvaneMsg\":\"" + "x" * (2 << 20) + "\"}")
            closed = await closed_within(ws, 10)
        except websockets.ConnectionClosed:
            closed = True
        result("big.closed", closed)
        result("big.close_code", ws.close_code)


async def back_off(url, user, password):
    async with websockets.connect(url) as ws:
        for attempt in range(1, 7):
            start = time.monotonic()
            await ws.send(sign_in_request(user, password + "-wrong", "pad-x"))
            reply = await next_frame(ws, 60)
            result("backoff.%d.error" % attempt, reply.get("data", {}).get("error"))
            result("backoff.%d.seconds" % attempt, "%.2f" % (time.monotonic() - start))


async def ask(ws, name, params=None, timeout=15):
    """The reply to one request, passing over notifications meanwhile."""
    ident = name + "-id"
    await ws.send(request(name, params, ident))
    while True:
        frame = await next_frame(ws, timeout)
        if frame.get("identificationID") == ident:
            return frame


async def show_control(url, user, password):
    """Signed in, the show-control commands answer over the socket."""
    async with websockets.connect(url) as ws:
        await ws.send(sign_in_request(user, password, "pad-show", seize=True))
        result("show.signin", (await next_frame(ws, 30)).get("code"))
        volume = await ask(ws, "OrvaneMsg_Volume", {"volume": 40})
        result("show.volume.set", volume.get("data", {}).get("volume"))
        await asyncio.sleep(1.0)
        read = await ask(ws, "OrvaneMsg_Volume", {})
        result("show.volume.read", read.get("data", {}).get("volume"))
        clamped = await ask(ws, "OrvaneMsg_Volume", {"volume": 400})
        result("show.volume.clamped", clamped.get("data", {}).get("volume"))
        await ask(ws, "OrvaneMsg_Volume", {"volume": 40})
        black = await ask(ws, "OrvaneMsg_GetBlackScreen", {})
        result("show.black", json.dumps(black.get("data"), sort_keys=True, separators=(",", ":")))
        blacked = await ask(ws, "OrvaneMsg_BlackScreen", {"blackscreen": True})
        result("show.blackscreen.reply", blacked.get("data", {}).get("blackscreen"))
        state = {}
        for _ in range(40):
            await asyncio.sleep(0.25)
            state = (await ask(ws, "OrvaneMsg_GetBlackScreen")).get("data", {})
            if state.get("blackscreen") and not state.get("blackscreenSwitching"):
                break
        result("show.black.after", json.dumps(state, sort_keys=True, separators=(",", ":")))
        shown = await ask(ws, "OrvaneMsg_UpdateBlackScreen", {"blackscreen": False})
        result("show.unblack.reply", shown.get("data", {}).get("blackscreen"))
        for _ in range(40):
            await asyncio.sleep(0.25)
            state = (await ask(ws, "OrvaneMsg_GetBlackScreen")).get("data", {})
            if not state.get("blackscreen") and not state.get("blackscreenSwitching"):
                break
        result("show.unblack.after", state.get("blackscreen"))
        texture = await ask(ws, "OrvaneMsg_GetMaxTexture")
        result("show.texture", "%s,%s" % (texture["data"]["textureWidth"], texture["data"]["textureHeight"]))
        schedule = await ask(ws, "OrvaneMsg_GetSchedule")
        result("show.schedule", json.dumps(schedule.get("data")))
        lottery = await ask(ws, "OrvaneMsg_GetLotteryState", {})
        result("show.lottery", lottery["data"]["state"])
        added = await ask(ws, "OrvaneMsg_AddPreplan", {"name": "Remote cue"})
        result("show.add.code", added.get("code"))
        result("show.add.name", added.get("data", {}).get("name"))
        made = added.get("data", {}).get("id", "")
        again = await ask(ws, "OrvaneMsg_AddPreplan", {"name": " Remote cue "})
        result("show.again.error", again.get("data", {}).get("error"))
        played = await ask(ws, "OrvaneMsg_PlayPrePlan", {"id": made, "onlySetReal": True})
        result("show.play.code", played.get("code"))
        mark = ""
        for _ in range(40):
            await asyncio.sleep(0.25)
            marks = await ask(ws, "OrvaneMsg_GetPrePlanUsingMark")
            mark = marks.get("data", {}).get("outPutingPrePlanId", "")
            if mark:
                break
        result("show.mark.is_made", mark == made)
        result("show.mark.set", mark != "")
        invoked = await ask(ws, "OrvaneMsg_IndexInvokePrePlan", {"groupIndex": 99, "index": 0})
        result("show.invoke.code", invoked.get("code"))
        mode = await ask(ws, "OrvaneMsg_GetUserMode")
        result("show.usermode", mode["data"]["userMode"])
        project = await ask(ws, "OrvaneMsg_ProjectInfo")
        result("show.project", project.get("data", {}).get("projectName", ""))
        for line in ("first line", "tab\there\r\nforged", ""):
            written = await ask(ws, "OrvaneMsg_WriteLog", {"msg": line})
        result("show.log.code", written.get("code"))


async def notifications_until(ws, wanted, seconds):
    """Notifications (frames without identificationID) until one named
    wanted satisfies the test, or the time is up."""
    seen = []
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            frame = await next_frame(ws, max(0.1, deadline - time.monotonic()))
        except asyncio.TimeoutError:
            break
        if "identificationID" in frame:
            continue
        seen.append(frame)
        if wanted(frame):
            break
    return seen


def compact(value):
    return json.dumps(value, sort_keys=True, separators=(",", ":"), ensure_ascii=False)


def corners_text(corners):
    """Corners as whole canvas units, to compare what was sent and read."""
    return compact({key: round(value) for key, value in corners.items()})


async def notifications(url, user, password):
    """The signed-in client is told of the changes it shows."""
    async with websockets.connect(url) as ws:
        await ws.send(sign_in_request(user, password, "pad-notes", seize=True))
        result("notes.signin", (await next_frame(ws, 30)).get("code"))
        await ws.send(request("OrvaneMsg_Volume", {"volume": 30}))
        seen = await notifications_until(ws, lambda f: f.get("OrvaneMsg") == "OrvaneMsg_Volume", 10)
        told = [f for f in seen if f.get("OrvaneMsg") == "OrvaneMsg_Volume"]
        result("notes.volume", compact(told[-1].get("data")) if told else "none")
        result("notes.volume.code", told[-1].get("code") if told else "none")
        for target in (True, False):
            await ws.send(request("OrvaneMsg_BlackScreen", {"blackscreen": target}))
            seen = await notifications_until(
                ws, lambda f: f.get("OrvaneMsg") == "OrvaneMsg_UpdateBlackScreen"
                and not f.get("data", {}).get("blackscreenSwitching"), 20)
            black = [compact(f.get("data")) for f in seen if f.get("OrvaneMsg") == "OrvaneMsg_UpdateBlackScreen"]
            result("notes.black.%s" % ("on" if target else "off"), "|".join(black) or "none")


async def library_clip(ws, name, tries=120):
    """The id of the media library item whose name starts so, once it is
    there."""
    for _ in range(tries):
        libs = await ask(ws, "OrvaneMsg_GetMediaLibs")
        for library in libs.get("MediaLibs", []):
            for entry in library.get("data", []):
                if not entry.get("isGroup") and entry.get("name", "").startswith(name):
                    return entry.get("id")
        await asyncio.sleep(0.5)
    return None


async def listed_file(ws, wanted, tries=60):
    """The program-file list entry that wanted accepts, once it is listed."""
    for _ in range(tries):
        listed = await ask(ws, "OrvaneMsg_UpdateProgFileList")
        for entry in listed.get("data", []):
            if wanted(entry):
                return entry
        await asyncio.sleep(0.5)
    return None


async def canvas(url, user, password):
    """Drop a library clip, move and remove it, fetch its thumbnail; the
    operator mutes it from the window's canvas menu in between."""
    async with websockets.connect(url, max_size=None) as ws:
        await ws.send(sign_in_request(user, password, "pad-canvas", seize=True))
        result("canvas.signin", (await next_frame(ws, 30)).get("code"))
        clip = await library_clip(ws, "clip")
        result("canvas.clip", clip is not None)
        if not clip:
            return
        view = (await ask(ws, "OrvaneMsg_GetViewCanvasInfo")).get("data", {})
        result("canvas.size", "%sx%s" % (view.get("canvasWidth"), view.get("canvasHeight")))
        result("canvas.view.width", view.get("canvasViewWidth"))
        dropped = await ask(ws, "OrvaneMsg_DropFile", {"x-ratio": 0.5, "y-ratio": 0.5, "id": clip})
        result("canvas.drop.code", dropped.get("code"))
        result("canvas.drop.data", compact(dropped.get("data")))
        unknown = await ask(ws, "OrvaneMsg_DropFile", {"x-ratio": 0.5, "y-ratio": 0.5, "id": "{no-such-item}"})
        result("canvas.unknown.data", compact(unknown.get("data")))
        entry = await listed_file(ws, lambda e: e.get("media", {}).get("id") == clip)
        result("canvas.listed", entry is not None)
        if not entry:
            return
        result("canvas.media.name", entry["media"]["name"] == entry["name"])
        corners = {"leftTop.x": 1000.0, "leftTop.y": 2000.0, "rightTop.x": 11000.0, "rightTop.y": 2000.0,
                   "leftBottom.x": 1000.0, "leftBottom.y": 7625.0, "rightBottom.x": 11000.0, "rightBottom.y": 7625.0}
        result("canvas.move.expected", corners_text(corners))
        params = dict(corners)
        params["id"] = entry["id"]
        moved = await ask(ws, "OrvaneMsg_FilePositionChanged", params)
        result("canvas.move.name", moved.get("OrvaneMsg"))
        seen = await notifications_until(ws, lambda f: f.get("OrvaneMsg") == "OrvaneMsg_filePositionChanged", 10)
        told = [f for f in seen if f.get("OrvaneMsg") == "OrvaneMsg_filePositionChanged" and f.get("data")]
        result("canvas.move.told", corners_text(told[-1]["data"][0]["dstRect"]) if told else "none")
        now = await listed_file(ws, lambda e: e.get("id") == entry["id"], 1)
        result("canvas.move.listed", corners_text(now["dstRect"]) if now else "none")
        # The operator mutes the clip from the window's canvas menu (the
        # host right-clicks it once this file exists).
        with open(os.environ["REMOTE_MENU_FILE"], "w") as flag:
            flag.write(entry["id"])
        seen = await notifications_until(ws, lambda f: f.get("OrvaneMsg") == "OrvaneMsg_UpdateProgFileVolume", 60)
        result("canvas.mute.told", ",".join(f.get("OrvaneMsg") for f in seen
                                            if f.get("OrvaneMsg") in ("OrvaneMsg_SetProgFileMute",
                                                                      "OrvaneMsg_UpdateProgFileVolume")
                                            and f.get("data", {}).get("id") == entry["id"]))
        muted = await ask(ws, "OrvaneMsg_GetProgFileMute", {"id": entry["id"]})
        result("canvas.mute.read", muted.get("data", {}).get("bMute"))
        # The clip's thumbnail is made after it joined the library.
        for _ in range(40):
            thumb = await ask(ws, "OrvaneMsg_GetThumbnail", {"id": clip})
            if thumb.get("data", {}).get("image"):
                break
            await asyncio.sleep(0.5)
        result("canvas.thumb.code", thumb.get("code"))
        png = base64.b64decode(thumb.get("data", {}).get("image", ""))
        with open(os.environ["REMOTE_THUMBNAIL"], "wb") as out:
            out.write(png)
        result("canvas.thumb.bytes", len(png))
        await ws.send(request("OrvaneMsg_DeleteProgFile", {"id": entry["id"]}))
        seen = await notifications_until(ws, lambda f: f.get("OrvaneMsg") == "OrvaneMsg_DeleteProgFile", 10)
        result("canvas.delete.told", any(f.get("OrvaneMsg") == "OrvaneMsg_DeleteProgFile"
                                         and f.get("data", {}).get("id") == entry["id"] for f in seen))
        gone = await listed_file(ws, lambda e: e.get("id") == entry["id"], 1)
        result("canvas.delete.listed", gone is not None)


def count_items(entries, under):
    found = 0
    for entry in entries:
        if entry.get("isGroup"):
            found += count_items(entry.get("data", []), under)
        elif entry.get("name", "").startswith(under):
            found += 1
    return found


async def folder_import(url, user, password):
    """Signed in while the library panel imports a folder: told of each
    item, then the tree lists them."""
    async with websockets.connect(url, max_size=None) as ws:
        await ws.send(sign_in_request(user, password, "pad-import", seize=True))
        result("import.signin", (await next_frame(ws, 30)).get("code"))
        open(os.environ["REMOTE_START_FILE"], "w").close()
        told = 0
        deadline = time.monotonic() + 90
        while time.monotonic() < deadline and told < 50:
            seen = await notifications_until(ws, lambda f: f.get("OrvaneMsg") == "OrvaneMsg_MediaLibsChanged", 10)
            told += sum(1 for f in seen if f.get("OrvaneMsg") == "OrvaneMsg_MediaLibsChanged")
        result("import.told", told)
        listed = 0
        for _ in range(60):
            libs = await ask(ws, "OrvaneMsg_GetMediaLibs")
            listed = sum(count_items(library.get("data", []), "import")
                         for library in libs.get("MediaLibs", []) if library.get("MediaGrouptype") == 1)
            if listed >= 50:
                break
            await asyncio.sleep(0.5)
        result("import.listed", listed)


# How many pictures of the stream the played step takes.
PLAYED_PICTURES = 5


def grab_preview(play_url, path):
    """One picture of the live preview stream, as ffmpeg reads it."""
    done = subprocess.run(["ffmpeg", "-v", "error", "-rw_timeout", "15000000", "-i", play_url,
                           "-frames:v", "1", "-y", path], timeout=60)
    return done.returncode == 0 and os.path.exists(path)


async def black_state(ws, wanted):
    state = {}
    for _ in range(40):
        await asyncio.sleep(0.25)
        state = (await ask(ws, "OrvaneMsg_GetBlackScreen")).get("data", {})
        if bool(state.get("blackscreen")) == wanted and not state.get("blackscreenSwitching"):
            break
    return state


async def playing_file(ws, name, tries=120):
    """The program-file list entry whose name starts so, once the stage
    lists it and it plays."""
    for _ in range(tries):
        entry = await listed_file(ws, lambda e: e.get("name", "").startswith(name), 1)
        if entry:
            state = await ask(ws, "OrvaneMsg_GetProgFilePlayState", {"id": entry["id"]})
            if state.get("data", {}).get("state") == 1:
                return entry
        await asyncio.sleep(0.5)
    return None


async def show_picture(url, user, password):
    """A pre-plan made from the stage is played, blacked out and shown again;
    the preview stream is read back by ffmpeg after each step."""
    folder = os.environ["REMOTE_PICTURES"]
    async with websockets.connect(url, max_size=None) as ws:
        await ws.send(sign_in_request(user, password, "pad-picture", seize=True))
        reply = await next_frame(ws, 30)
        result("picture.signin", reply.get("code"))
        play_url = reply.get("data", {}).get("playUrl", "")
        # The client may sign in before the host placed its clip: the
        # pre-plan is made once the stage plays it.
        placed = await playing_file(ws, "bars")
        result("picture.placed", placed is not None)
        if not placed:
            return
        added = await ask(ws, "OrvaneMsg_AddPreplan", {"name": "Picture cue"})
        made = added.get("data", {}).get("id", "")
        played = await ask(ws, "OrvaneMsg_PlayPrePlan", {"id": made, "onlySetReal": True})
        result("picture.play.code", played.get("code"))
        mark = ""
        for _ in range(40):
            await asyncio.sleep(0.25)
            mark = (await ask(ws, "OrvaneMsg_GetPrePlanUsingMark")).get("data", {}).get("outPutingPrePlanId", "")
            if mark:
                break
        result("picture.mark", mark == made and mark != "")
        # The output shows the pre-plan's own copy of the clip in the place
        # of the one the pre-plan was made from.
        copy = await listed_file(ws, lambda e: e.get("name", "").startswith("bars") and e.get("id") != placed["id"])
        result("picture.copy", copy is not None)
        for _ in range(40):
            listed = await ask(ws, "OrvaneMsg_UpdateProgFileList")
            ids = [entry.get("id") for entry in listed.get("data", [])]
            if placed["id"] not in ids:
                break
            await asyncio.sleep(0.25)
        result("picture.listed", ",".join("copy" if i == (copy or {}).get("id") else
                                           "placed" if i == placed["id"] else "other" for i in ids))
        await asyncio.sleep(1.0)
        loop = asyncio.get_running_loop()
        for step, black in (("played", None), ("black", True), ("shown", False)):
            if black is not None:
                await ask(ws, "OrvaneMsg_BlackScreen", {"blackscreen": black})
                state = await black_state(ws, black)
                result("picture.%s.state" % step, bool(state.get("blackscreen")))
                await asyncio.sleep(1.0)
            path = os.path.join(folder, step + ".png")
            grabbed = await loop.run_in_executor(None, grab_preview, play_url, path)
            result("picture.%s.grabbed" % step, grabbed)
            if step == "played":
                # A loaded machine may show the clip in the stream a little
                # later, or ffmpeg's first whole frame may come from before
                # it: a few more pictures, a second apart, for the scene to
                # look for it in.
                for later in range(1, PLAYED_PICTURES):
                    await asyncio.sleep(1.0)
                    await loop.run_in_executor(None, grab_preview, play_url,
                                               os.path.join(folder, "played-%d.png" % later))


async def banner(url, user, password):
    """Signs in as "pad-banner" and waits for the operator to drop it."""
    async with websockets.connect(url, max_size=None) as ws:
        await ws.send(sign_in_request(user, password, "pad-banner"))
        reply = await next_frame(ws, 30)
        result("banner.signin", reply.get("code"))
        dropped = None
        end = time.time() + 90
        while dropped is None and time.time() < end:
            try:
                frame = await next_frame(ws, max(1, end - time.time()))
            except (asyncio.TimeoutError, websockets.ConnectionClosed):
                break
            if frame.get("OrvaneMsg") == "OrvaneMsg_DisconnectWebSocket":
                dropped = frame
        result("banner.dropped", dropped is not None)
        result("banner.discode", (dropped or {}).get("data", {}).get("discode"))
        result("banner.closed", await closed_within(ws, 10))


async def sync_project(url, user, password):
    """UpdateStateChanged syncs the project to the stations; the client is
    told the update starts and ends."""
    async with websockets.connect(url) as ws:
        await ws.send(sign_in_request(user, password, "pad-sync", seize=True))
        result("sync.signin", (await next_frame(ws, 30)).get("code"))
        await ws.send(request("OrvaneMsg_UpdateStateChanged", {}, "sync-1"))
        # The reply and the notifications, in whatever order they come.
        reply, updating = None, []
        end = time.time() + float(os.environ.get("REMOTE_HOLD_SECONDS", "120"))
        while time.time() < end and (reply is None or updating[-1:] != [False]):
            try:
                frame = await next_frame(ws, max(1, end - time.time()))
            except asyncio.TimeoutError:
                break
            if frame.get("identificationID") == "sync-1":
                reply = frame
            elif frame.get("OrvaneMsg") == "OrvaneMsg_UpdateStateChanged":
                updating.append(frame.get("data", {}).get("isUpdating"))
        result("sync.code", (reply or {}).get("code"))
        result("sync.updating", "|".join(str(value) for value in updating))


def main():
    port, scenario = int(sys.argv[1]), sys.argv[2]
    user = sys.argv[3] if len(sys.argv) > 3 else "admin"
    password = sys.argv[4] if len(sys.argv) > 4 else "pw"
    url = "ws://127.0.0.1:%d" % port
    if scenario == "no-pings":
        no_pings(port, user, password)
        return
    runs = {"sign-in": sign_in, "seize": seize, "big-frame": big_frame, "back-off": back_off,
            "rtmp": rtmp_preview, "show-control": show_control,
            "notifications": notifications, "canvas": canvas, "folder-import": folder_import,
            "show-picture": show_picture, "banner": banner,
            "sync": sync_project}
    asyncio.run(runs[scenario](url, user, password))


if __name__ == "__main__":
    main()
