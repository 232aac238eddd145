#pragma once
// The MediaInfo library, loaded on first use: the duration it reports for a
// file's first video stream, for inputs whose container tells FFmpeg none.
#include <cstdint>
#include <string>

// Milliseconds; 0 when the library is missing, the file does not open or no
// duration is known.
int64_t MediaInfoDuration(const std::string& utf8Path);
// Digits up to the first non-digit ("1234.5" gives 1234); 0 for anything else.
int64_t parseMediaInfoDuration(const std::wstring& text);
