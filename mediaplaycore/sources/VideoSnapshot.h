#pragma once
// One frame of a video, taken at a time and written to a picture file by the
// ffmpeg program. The program is a fixed trusted path (checked to be an
// executable file), started with an argument vector and killed when it runs
// over its time limit, which is the setting "SnapshotTimeLimit" (ms): a
// loaded machine can take many seconds for one frame, so the default is
// generous; a value outside 1 s .. 10 min takes the default.
#include <QString>
#include <QStringList>

#include <cstdint>

constexpr int kDefaultSnapshotTimeLimitMs = 30000;
constexpr int kMinSnapshotTimeLimitMs = 1000;
constexpr int kMaxSnapshotTimeLimitMs = 600000;
extern const char* const kSnapshotTimeLimitKey;

// The arguments for ffmpeg; a size is asked for only when both sides are at least 1.
QStringList snapshotArguments(const QString& source, int64_t timeMs, int32_t width, int32_t height,
                              const QString& destination);
// The time limit now in force (the setting, kept within its bounds).
int snapshotTimeLimitMs();
// True when ffmpeg ended within the limit with exit code 0 and the picture it
// wrote decodes; otherwise whatever it left is removed. The source takes the
// media route of every opener (MediaOpenRoute): a FIFO, folder or protocol
// trick starts nothing.
bool saveVideoSnapshot(const wchar_t* source, int64_t timeMs, int32_t width, int32_t height,
                       const wchar_t* destination);
// The ffmpeg program used ("/usr/bin/ffmpeg" unless set).
void setSnapshotProgram(const QString& path);
QString snapshotProgram();
