// Pictures freed by a closed file go back to the system once the player core
// has started: a large block is mapped on its own even after a larger one was
// freed (glibc's default would then serve it from a thread's heap, where a
// play list switching files keeps piling up freed pictures). The setting is
// the process's: opening a file alone leaves the allocator as it was.
// Under a sanitizer, whose allocator glibc's counters do not see, only the
// policy's answer is checked.
#include "engine/CVideoPlayerCOM.h"
#include "engine/OvLargeBufferPolicy.h"
#include "engine/OvThreadId.h"
#include "playback/CFileRender.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <cstdlib>
#include <malloc.h>

namespace {

const char* const kStartVariable = "OV_LARGE_BUFFER_CHILD";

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

bool largePicturesMapped()
{
    for (size_t bytes : {size_t(1920 * 1080), size_t(1920 * 1080 * 4), OvLargeBufferPolicy::kSeparateMappingBytes})
        if (!mappedAfterLargerFree(bytes))
            return false;
    return true;
}

void openAndReleaseAFileRender()
{
    OvMediaRenderConfig config;
    config.renderThreadId = OvCurrentThreadId();
    auto* file = new CFileRender(config);
    file->Release();
}

// Runs the check in a fresh copy of this program: the heap of a test program
// that already ran other tests may hold holes that serve any size.
QString runChild(const QString& start)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kStartVariable), start);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("/proc/self/exe"), {QStringLiteral("--gtest_filter=LargeBufferPolicy.CheckedInAFreshProcess")});
    if (!child.waitForFinished(60000))
        return QStringLiteral("the child did not finish");
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return QString::fromLocal8Bit(child.readAll());
    return QString();
}

} // namespace

// Started by the table below with what to start first in the fresh process.
TEST(LargeBufferPolicy, CheckedInAFreshProcess)
{
    const QString start = qEnvironmentVariable(kStartVariable);
    if (start.isEmpty())
        GTEST_SKIP() << "run by the tests below in a fresh process";
    if (OvLargeBufferPolicy::kSanitizerAllocator) {
        CVideoPlayerCOM* core = start == QLatin1String("core") ? CVideoPlayerCOM::CreateObject() : nullptr;
        EXPECT_TRUE(OvLargeBufferPolicy::apply()) << "the sanitizer's allocator needs no setting: nothing refused";
        if (core)
            static_cast<IVideoPlayerCOM*>(core)->Release();
        GTEST_SKIP() << "the sanitizer's allocator maps large blocks itself; glibc's counters do not see them";
    }
    if (start == QLatin1String("file")) {
        openAndReleaseAFileRender();
        EXPECT_FALSE(largePicturesMapped()) << "opening a file changed the process's allocator";
        return;
    }
    ASSERT_EQ(start, QLatin1String("core"));
    CVideoPlayerCOM* core = CVideoPlayerCOM::CreateObject();
    ASSERT_NE(core, nullptr);
    EXPECT_TRUE(largePicturesMapped()) << "the started core maps large pictures on their own";
    EXPECT_TRUE(OvLargeBufferPolicy::apply()) << "applied once, answered alike afterwards";
    EXPECT_FALSE(mappedAfterLargerFree(64 * 1024)) << "small blocks still come from the heap";
    static_cast<IVideoPlayerCOM*>(core)->Release();
}

TEST(LargeBufferPolicy, StartingTheCoreAppliesItAndOpeningAFileDoesNot)
{
    for (const char* start : {"core", "file"}) {
        const QString failure = runChild(QString::fromLatin1(start));
        EXPECT_TRUE(failure.isEmpty()) << start << ": " << failure.toStdString();
    }
}
