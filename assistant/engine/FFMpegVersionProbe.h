#pragma once
// Whether the ffmpeg program starts: "ffmpeg -version" exits with 0. Runs on
// the calling thread (ffmpeg answers at once).
bool checkFFMpeg();
