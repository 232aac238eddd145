// The cloud-platform bench: DropFile replies beside the library's bare add,
// then the push's CPU beside ffmpeg's ("--drop" or "--push" runs one).
#include "OvCloudBench.h"

#include "common/BenchWidgetApp.h"

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    BenchWidgetApp app(argc, argv);
    const bool pushOnly = argc > 1 && std::strcmp(argv[1], "--push") == 0;
    const bool dropOnly = argc > 1 && std::strcmp(argv[1], "--drop") == 0;
    int missed = 0;
    if (!pushOnly)
        missed += OvCloudBench::dropFigure();
    if (!dropOnly)
        missed += OvCloudBench::pushFigure();
    std::printf("goals missed: %d\n", missed);
    return 0;
}
