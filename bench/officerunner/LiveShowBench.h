#pragma once
// The live slide show's delivered frames and CPU beside ffmpeg's x11grab.
namespace LiveShowBench {
// Prints the measures; 0 when both sides made frames or when the office
// cannot show (skipped).
int run();
}
