#pragma once
// The prize draw's all-winners picture (display mode 2) with 500 winners at
// 1920x1080, asked for back to back as the player core asks, beside a bare
// QPainter drawing the same titles and names into a QImage; then the same
// requests on a worker thread while the main thread gives winners up.

// Prints the rows; returns how many of the goals (at most 1.5 times the
// bare draw, p99 under 16.7 ms) were missed.
int benchLotteryFrames();
