// A stand-in fuzz target for the regression runner's own check: it faults on
// an input that starts with "planted fault" (as a parser with a mended fault
// would on its reproducer before the mend), and accepts anything else. The
// check replays tests/fuzz/planted/ through the runner and expects the run to
// end on the signal and name the input.
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const char marker[] = "planted fault";
    if (size >= sizeof(marker) - 1 && std::memcmp(data, marker, sizeof(marker) - 1) == 0)
        std::abort();
    return 0;
}
