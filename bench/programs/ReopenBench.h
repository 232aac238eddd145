#pragma once
// Reopening a saved program: one program pack with 64 files, each saved with
// a look of its own (half opacity, mirrored, clipped, locked), read back from
// XML (not timed: that is the project's load), made through the host's
// program registry and opened on the real core's canvas, so every file is
// rebuilt with its rectangle and its look.
//
// Anchor: the same 64 items made bare on the same core in the same run: the
// file's create and open calls, the render item with its source and play
// timing, the look's calls (picture, clip stretch, both mirrors, aspect,
// alpha channel) and the program's AddRenderItem.
//
// Prints the medians over the rounds and ours over the bare side (goal
// <= 1.5), in wall time and in the calling thread's processor time. Each
// side's files are gone before the other side starts. PROGRAMS_BENCH_PROFILE=reopen profiles only this part (see
// BenchPerfWindow.h).
#include <QStringList>

#include <vector>

class BenchCoreStage;
class OvFileMediaItem;
struct IVideoPlayerCOM;

namespace ReopenBench {

// Whether the timed part of a section ("items" or "reopen") is profiled:
// all of them, or the one PROGRAMS_BENCH_PROFILE names.
bool profiles(const char *section);

void run(IVideoPlayerCOM *player, BenchCoreStage &stage, const std::vector<OvFileMediaItem *> &clips,
         const QStringList &paths, int rounds);

} // namespace ReopenBench
