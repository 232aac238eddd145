#pragma once
// The spreadsheet pager and the analogue clock face, on one core.
//
// A 2000 x 20,000 sheet of 100-pixel rows scrolls through a 1920 x 1080
// page, 5 pixels a frame with a 50-pixel gap: our pager's frameAt beside
// ffmpeg cutting the same frames from the same picture (looped still, the
// gap padded, the sheet stacked on itself, cropped at y = mod(n x 5, 20,050))
// into "-f null", software on one thread, in the same run. Then one clock
// face at 800 x 800 beside a bare fill of the same picture.
//
// Prints both rates and their ratios; returns how many missed their goal
// (the pager at least ffmpeg's rate, the face under 4 ms); -1 when ffmpeg
// could not run.
int benchSheetAndClock();
