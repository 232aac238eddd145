#pragma once
// What the runner knows of the place it runs in: its slot (the main program
// starts each runner in a named slot, OV_RUNNER_SLOT) and the X display of
// that slot; whether a process is a 64-bit one; and ending the office
// process behind a window, which only ever ends the private office this
// runner started.
#include "office/Win32APIHelper.h"

#include <QString>

// The slot the runner was started in; empty when none was named.
QString currentDesktop();
// The display of a slot (this runner's DISPLAY); empty when it cannot be
// told or is 128 bytes or longer.
QString desktopName(const QString &desktop);
// True when the program of the process is a 64-bit ELF file.
bool isProcess64Bit(qint64 pid);
// The process that owns a window (_NET_WM_PID); 0 when none is known.
qint64 windowProcess(Win32APIHelper::HWND window);
// Ends the office process behind the window when it is the private office
// this runner started (or one of its process group); anything else is left
// alone. True when it was ended.
bool endWindowProcess(Win32APIHelper::HWND window);
