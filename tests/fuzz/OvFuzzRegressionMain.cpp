// Runs a fuzz target without libFuzzer: every file named on the command line,
// and every file under every folder named, in path order, each once. A fault
// ends the process (an abort, a sanitizer report, a signal), so the test
// fails and names the last input it started. Where OV_FUZZ_CPU_LOG names a
// file, a clean run appends its CPU seconds to it (the test script reports
// the replays' share of the test run's CPU).
#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../support/OvCpuLog.h"
#include "../support/OvPrivateHome.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);
// A target whose state has threads of its own (a player core, worker pools)
// ends it here, once every input ran: at exit the statics those threads use
// would go first.
extern "C" __attribute__((weak)) void OvFuzzTearDown();

namespace {

std::vector<std::filesystem::path> inputsOf(int argc, char **argv)
{
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            for (const auto &entry : std::filesystem::recursive_directory_iterator(path)) {
                if (entry.is_regular_file())
                    inputs.push_back(entry.path());
            }
        } else {
            inputs.push_back(path);
        }
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

} // namespace

int main(int argc, char **argv)
{
    OvTest::usePrivateHome();
    const OvTest::OvCpuLog cpuLog("OV_FUZZ_CPU_LOG");
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    const std::vector<std::filesystem::path> inputs = inputsOf(argc, argv);
    if (inputs.empty()) {
        std::fprintf(stderr, "no inputs: name corpus files or folders\n");
        return 2;
    }
    for (const auto &input : inputs) {
        std::ifstream file(input, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "cannot read %s\n", input.c_str());
            return 2;
        }
        const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::fprintf(stderr, "%s (%zu bytes)\n", input.c_str(), bytes.size());
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
    }
    if (OvFuzzTearDown)
        OvFuzzTearDown();
    std::printf("%zu inputs ran\n", inputs.size());
    cpuLog.append(std::filesystem::path(argv[0]).filename().string());
    return 0;
}
