"""The transcoding assistant from the media library's "Transcoding assistant"
button: the program starts OvAssistant, which speaks the program's language;
a clip chosen with "Add files" becomes a task row, "Start" converts it with
ffmpeg, and ffprobe reads the output in the assistant's output folder as
H.264 of the clip's size. A second press of the button starts no second
assistant.

    transcoding_assistant_test.py <build folder>
"""

import glob
import json
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ovdesk  # noqa: E402
from ovdesk import log, wait_until  # noqa: E402

NAME = "TranscodeShow"
ASSISTANT = "OvAssistant.*"


def assistants(home):
    """OvAssistant processes whose environment has the desk's home."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/comm" % pid) as f:
                if f.read().strip() != "OvAssistant":
                    continue
            with open("/proc/%s/environ" % pid, "rb") as f:
                if ("HOME=" + home).encode() in f.read().split(b"\0"):
                    found.append(int(pid))
        except OSError:
            continue
    return found


class TranscodingAssistant(ovdesk.DeskTest):
    desk_name = "assistant"

    def tearDown(self):
        for pid in assistants(self.desk.home):
            try:
                os.kill(pid, 9)
            except OSError:
                pass
        super().tearDown()

    def outputs(self):
        return glob.glob(os.path.join(self.desk.home, "Documents", "Assistant_output", "*.mp4"))

    def test_a_clip_is_converted_from_the_assistant_the_library_starts(self):
        desk, op = self.desk, self.operator
        clip = desk.make_clip("source.mp4", seconds=3, size="320x240")
        desk.start_program()
        op.new_project(NAME)

        log("the media library's Transcoding assistant button")
        desk.click(self.a11y.wait("push button", "Transcoding assistant"))
        add = self.a11y.wait("push button", "Add files", window=ASSISTANT, timeout=30)
        self.assertTrue(self.a11y.find("label", "No tasks to transcode yet", window=ASSISTANT),
                        "the assistant speaks the program's English")
        self.assertEqual(len(assistants(desk.home)), 1)

        log("Add files: the clip")
        desk.click(add)
        time.sleep(1.5)
        desk.type(clip)
        desk.key("Return")
        wait_until(lambda: self.a11y.find("", r".*source.*", window=ASSISTANT), 20, "the clip's task row")
        desk.screenshot("task-row")

        log("Start")
        desk.click(self.a11y.wait("push button", "Start", window=ASSISTANT))
        outputs = wait_until(lambda: [p for p in self.outputs() if os.path.getsize(p) > 0], 60,
                             "the converted clip in the output folder")
        wait_until(lambda: self.a11y.find("push button", "Start", window=ASSISTANT), 60, "the run finished")
        probe = json.loads(subprocess.run(["ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                                           "stream=codec_name,width,height", "-of", "json", outputs[0]],
                                          check=True, capture_output=True, text=True).stdout)
        stream = probe["streams"][0]
        self.assertEqual((stream["codec_name"], stream["width"], stream["height"]), ("h264", 320, 240))
        desk.screenshot("converted")

        log("the button again: still one assistant")
        desk.click(self.a11y.wait("push button", "Transcoding assistant"))
        time.sleep(3)
        self.assertEqual(len(assistants(desk.home)), 1, "one assistant per user")
        self.passed()


if __name__ == "__main__":
    ovdesk.main()
