#pragma once
// Seek-to-first-frame latency of the file render beside `ffmpeg -ss`.
class QString;

void RunSeekLandingBench(const QString& path);
