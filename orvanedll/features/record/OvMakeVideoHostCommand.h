#pragma once
// The make-video page as the test host drives it by name: the page opened
// from the work page's Window menu, its fields filled, its start button
// pressed, and the boxes and the produce-video dialog that follow read and
// closed. Commands ("command=argument"):
//   page                  opens the page; "shown"
//   set=kind|folder|name|address|size|seconds
//                         fills the page (empty parts stay); size is "w*h",
//                         seconds a typed compose length
//   start, stop           presses the start button; "<running|idle>
//                         boxes=<texts> produced=<dialog's end text>"
//   wait=ms               lets the host run
//   waitidle=ms           waits for a run to stop by itself (the disk
//                         watch), answering its boxes the same way
//   shot=file             the page's picture, and later the dialog's
//   quit                  closes the main window
// Main thread only.
extern "C" int OvMakeVideoHostCommand(const char *command, const char *argument, char *answer, int answerSize);
