// Pictures freed by a closed file go back to the system: once a file render
// exists, a large block is mapped on its own even after a larger one was
// freed (glibc's default would then serve it from a thread's heap, where a
// play list switching files keeps piling up freed pictures).
#include "engine/OvLargeBufferPolicy.h"
#include "engine/OvThreadId.h"
#include "playback/CFileRender.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <cstdlib>
#include <malloc.h>

namespace {

// Kept where the compiler cannot see through it, so no allocation below is elided.
void* volatile g_block = nullptr;

size_t mappedBlocks()
{
    return mallinfo2().hblks;
}

// Whether a block of the given size, allocated on this thread after a
// larger one was freed, is mapped on its own.
bool mappedAfterLargerFree(size_t bytes)
{
    g_block = std::malloc(bytes * 2);
    std::free(g_block);
    const size_t before = mappedBlocks();
    g_block = std::malloc(bytes);
    const bool mapped = mappedBlocks() == before + 1;
    std::free(g_block);
    g_block = nullptr;
    return mapped && mappedBlocks() == before;
}

} // namespace

// Runs in a fresh process (started by the test below): the heap of a test
// program that already ran other tests may hold holes that serve any size.
TEST(LargeBufferPolicy, CheckedInAFreshProcess)
{
    if (qEnvironmentVariableIsEmpty("OV_LARGE_BUFFER_CHILD"))
        GTEST_SKIP() << "run by AFileRenderMakesFreedPicturesGoBackToTheSystem";
    OvMediaRenderConfig config;
    config.renderThreadId = OvCurrentThreadId();
    auto* file = new CFileRender(config);
    file->Release();
    for (size_t bytes : {size_t(1920 * 1080), size_t(1920 * 1080 * 4), OvLargeBufferPolicy::kSeparateMappingBytes})
        EXPECT_TRUE(mappedAfterLargerFree(bytes)) << bytes << " bytes";
    EXPECT_TRUE(OvLargeBufferPolicy::apply()) << "applied once, answered alike afterwards";
    EXPECT_FALSE(mappedAfterLargerFree(64 * 1024)) << "small blocks still come from the heap";
}

TEST(LargeBufferPolicy, AFileRenderMakesFreedPicturesGoBackToTheSystem)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("OV_LARGE_BUFFER_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("/proc/self/exe"), {QStringLiteral("--gtest_filter=LargeBufferPolicy.CheckedInAFreshProcess")});
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
}
