// The main of every test program: Qt needs an application object before
// widgets, timers or queued calls can work, and tests run without a display.
#include <QApplication>
#include <QFile>
#include <gtest/gtest.h>

#include "support/OvCaseCpuLog.h"
#include "support/OvCpuLog.h"
#include "support/OvPrivateHome.h"
#include "support/OvTestPaths.h"

#include <cstdlib>
#include <string>

// Under AddressSanitizer, leaks inside Qt's platform plugins and font
// libraries are theirs, not ours; everything else is still reported.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libQt5Gui.so\n"
           "leak:libQt5Core.so\n"
           "leak:libQt5Widgets.so\n"
           "leak:libqoffscreen.so\n"
           "leak:libqxcb.so\n"
           "leak:libfontconfig.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libdbus-1.so\n";
}

namespace {

// The CTest entry this run is: the program, and its shard where CTest runs
// it in shards.
std::string entryName(const char *program)
{
    std::string name = program;
    name = name.substr(name.rfind('/') + 1);
    const char *shard = std::getenv("GTEST_SHARD_INDEX");
    if (std::getenv("GTEST_TOTAL_SHARDS") && shard)
        name += std::string("_") + shard;
    return name;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    OvTest::usePrivateHome();
    // The software GL driver compiles its shaders with LLVM in every
    // program and child that draws, seconds of CPU in some; its own cache
    // in the private home went with each program.
    if (qEnvironmentVariableIsEmpty("MESA_SHADER_CACHE_DIR"))
        qputenv("MESA_SHADER_CACHE_DIR", QFile::encodeName(OvTest::cacheDir() + QStringLiteral("/mesa-shaders")));
    const OvTest::OvCpuLog cpuLog("OV_TEST_CPU_LOG");
    const std::string entry = entryName(argv[0]);
    // CTest runs long programs in shards through the environment. A test that
    // starts this program again for one named case (a child process) must
    // run that case whatever shard its parent was.
    for (int i = 1; i < argc; ++i) {
        if (qstrncmp(argv[i], "--gtest_filter=", 15) == 0) {
            qunsetenv("GTEST_TOTAL_SHARDS");
            qunsetenv("GTEST_SHARD_INDEX");
        }
    }
    ::testing::InitGoogleTest(&argc, argv);
    OvTest::OvCaseCpuLog::installFromEnvironment();
    QApplication app(argc, argv);
    const int failed = RUN_ALL_TESTS();
    cpuLog.append(entry);
    return failed;
}
