"""A Word document added from the title bar's "Media > Add Office Document"
and shown on the output: LibreOffice makes a three-page .docx whose pages
carry a blue block; chosen in the "Choose files" dialog, it is turned into
page pictures by the office runner the program starts, and dragged onto the
stage its first page shows on the output's window. Quitting the program leaves no office runner or LibreOffice of
this desk behind.

    office_document_test.py <build folder>
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ovdesk  # noqa: E402
from ovdesk import log, wait_until  # noqa: E402

NAME = "DocumentShow"
BLUE = (0x20, 0x50, 0xc0)

PAGE = ('<text:h text:style-name="{style}" text:outline-level="1">Page {n}</text:h>'
        '<text:p text:style-name="Block">Content of page {n}</text:p>')
DOCUMENT = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
<office:automatic-styles>
<style:page-layout style:name="Layout"><style:page-layout-properties fo:page-width="21cm"
 fo:page-height="29.7cm" fo:margin="2cm"/></style:page-layout>
<style:style style:name="First" style:family="paragraph" style:master-page-name="Standard">
<style:text-properties fo:font-size="40pt"/></style:style>
<style:style style:name="Break" style:family="paragraph"><style:paragraph-properties
 fo:break-before="page"/><style:text-properties fo:font-size="40pt"/></style:style>
<style:style style:name="Block" style:family="paragraph"><style:paragraph-properties
 fo:background-color="#2050c0" fo:padding="4cm"/><style:text-properties fo:color="#ffffff"
 fo:font-size="28pt"/></style:style>
</office:automatic-styles>
<office:master-styles><style:master-page style:name="Standard" style:page-layout-name="Layout"/></office:master-styles>
<office:body><office:text>{pages}</office:text></office:body></office:document>
"""


def make_docx(folder, stem, pages):
    """A .docx of that many pages, made by LibreOffice in a throw-away profile."""
    flat = os.path.join(folder, stem + ".fodt")
    with open(flat, "w") as f:
        f.write(DOCUMENT.format(pages="".join(PAGE.format(style="First" if n == 1 else "Break", n=n)
                                              for n in range(1, pages + 1))))
    profile = tempfile.mkdtemp(prefix="ov-e2e-office-profile-")
    try:
        subprocess.run(["soffice", "-env:UserInstallation=file://" + profile, "--headless", "--convert-to", "docx",
                        "--outdir", folder, flat], check=True, capture_output=True, timeout=120)
    finally:
        shutil.rmtree(profile, ignore_errors=True)
    os.remove(flat)
    return os.path.join(folder, stem + ".docx")


def processes_named(name, home):
    """Processes of that program name whose environment has the desk's home."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/comm" % pid) as f:
                if not f.read().strip().startswith(name):
                    continue
            with open("/proc/%s/environ" % pid, "rb") as f:
                if ("HOME=" + home).encode() in f.read().split(b"\0"):
                    found.append(int(pid))
        except OSError:
            continue
    return found


@unittest.skipUnless(shutil.which("soffice"), "LibreOffice is not installed")
class OfficeDocument(ovdesk.DeskTest):
    desk_name = "office-document"

    def add_office_document(self, path):
        """"Media" in the title bar; its third row adds office documents
        (popup menus are not on the accessibility bus: the keys walk it)."""
        self.desk.click(self.a11y.wait("push button", "Media"))
        time.sleep(0.8)
        for _ in range(3):
            self.desk.key("Down")
            time.sleep(0.2)
        self.desk.key("Return")
        self.a11y.wait("dialog", "Choose files", window="Choose files")
        time.sleep(0.5)
        self.desk.type(path)
        self.desk.key("Return")

    def converted_pages(self):
        """The page pictures of a finished conversion in the program's file
        cache: done.txt is written last."""
        for folder, _, files in os.walk(self.desk.home):
            if os.path.basename(folder) == "office_cache" and "done.txt" in files:
                return [os.path.join(folder, f) for f in files if f.endswith(".png")]
        return None

    def test_a_word_document_shows_its_first_page_on_the_output(self):
        desk, op = self.desk, self.operator
        document = make_docx(desk.media, "pages", 3)
        desk.start_program()
        op.new_project(NAME)
        wait_until(op.output_windows, 20, "an output's window on the second display")

        log("Media > Add Office Document: the .docx")
        self.add_office_document(document)
        tile = self.a11y.wait("", r"pages(\.docx)?", timeout=60)
        pages = wait_until(lambda: self.converted_pages(), 90, "the document's pages and done.txt")
        self.assertEqual(sorted(os.path.basename(p) for p in pages), ["1.png", "2.png", "3.png"])

        log("placed on the stage, the page shows on the output")
        op.place_on_stage(tile)
        output = op.output_windows()[0]
        wait_until(lambda: desk.grab(output.inset(10)).box_of(BLUE, tolerance=40), 30,
                   "the page's blue block on the output's window")
        desk.screenshot("page-on-output")

        log("quit: no runner or office is left")
        op.quit_saving()
        desk.wait_program_gone(30)
        wait_until(lambda: not processes_named("OvOfficeRunner", desk.home)
                   and not processes_named("soffice", desk.home), 20, "the runner and its office gone")
        self.passed()


if __name__ == "__main__":
    ovdesk.main()
