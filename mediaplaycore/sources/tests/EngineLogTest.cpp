// The debug log (prefix, cut, line break, host relay) and the object logs.
#include "engine/PlayerCoreLog.h"
#include "interfaces/IVideoPlayerCallback.h"
#include "sources/CObjectLogger.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>

#include <mutex>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/error.h>
}

namespace {
class LogRecorder : public IVideoPlayerCallback {
public:
    void OnRenderObjectNotify(IOrvaneRenderItem*, int32_t, int64_t, void*) override {}
    void OnPlayStatusEvent(const PLAY_STATUS_EVENT*) override {}
    void OnFileImageRequest(IOrvaneFile*, void*, void*) override {}
    void OnLog(int32_t level, const wchar_t* text) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        levels.push_back(level);
        lines.emplace_back(text);
    }
    std::mutex mutex;
    std::vector<int32_t> levels;
    std::vector<std::wstring> lines;
};

class DebugLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlayerCoreLog::setDebuggerOutput([this](const std::wstring& line) { written.push_back(line); });
    }
    void TearDown() override
    {
        PlayerCoreLog::setCallback(nullptr);
        PlayerCoreLog::setDebuggerOutput(nullptr);
    }
    std::vector<std::wstring> written;
};

const QRegularExpression kPrefix(QStringLiteral("^\\[\\d\\d:\\d\\d:\\d\\d:\\d\\d\\d\\] TID = \\d{8,} "));
} // namespace

TEST_F(DebugLogTest, LinesCarryThePrefixAndExactlyOneLineBreak)
{
    PlayerCoreLog::debugLog("no break %d", 1);
    PlayerCoreLog::debugLog("with break\n");
    ASSERT_EQ(written.size(), 2u) << "written before any host callback is set";
    const QString first = QString::fromStdWString(written[0]);
    EXPECT_TRUE(kPrefix.match(first).hasMatch()) << qPrintable(first);
    EXPECT_TRUE(first.endsWith(QStringLiteral("no break 1\n")));
    EXPECT_TRUE(QString::fromStdWString(written[1]).endsWith(QStringLiteral("with break\n")));
    EXPECT_FALSE(QString::fromStdWString(written[1]).endsWith(QStringLiteral("\n\n")));
}

TEST_F(DebugLogTest, TheHostGetsDebugLinesButNotDebuggerOnlyOnes)
{
    LogRecorder host;
    PlayerCoreLog::setCallback(&host);
    PlayerCoreLog::debugLog("to the host");
    PlayerCoreLog::debugLogW("debugger only");
    ASSERT_EQ(host.lines.size(), 1u);
    EXPECT_EQ(host.levels[0], 2);
    EXPECT_TRUE(QString::fromStdWString(host.lines[0]).endsWith(QStringLiteral("to the host")));
    EXPECT_EQ(written.size(), 2u);
}

TEST_F(DebugLogTest, OverlongMessagesAreCutNeverOverrun)
{
    const std::string longText(5000, 'x');
    PlayerCoreLog::debugLog("%s", longText.c_str());
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].size(), 1024u) << "1,023 characters and the appended break";
}

TEST_F(DebugLogTest, FfmpegErrorsAreWrittenAsText)
{
    PlayerCoreLog::LogFfmpegError(AVERROR_EOF);
    PlayerCoreLog::LogFfmpegError(AVERROR(ENOENT));
    ASSERT_EQ(written.size(), 2u);
    EXPECT_NE(written[0].find(L"End of file"), std::wstring::npos);
    EXPECT_NE(written[1].find(L"No such file or directory"), std::wstring::npos);
}

TEST(CObjectLogger, LinesKeepTheirOrderTagAndBound)
{
    CObjectLogger logger;
    logger.log("first %d", 1);
    logger.logTagged("TAG", "second");
    auto lines = logger.logLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(kPrefix.match(QString::fromStdString(lines[0])).hasMatch()) << lines[0];
    EXPECT_NE(lines[0].find("first 1"), std::string::npos);
    EXPECT_NE(lines[1].find("TAG second"), std::string::npos);

    const std::string longText(3000, 'y');
    logger.log("%s", longText.c_str());
    EXPECT_EQ(logger.logLines().back().size(), 1021u);

    for (size_t i = 0; i < CObjectLogger::kMaxLines + 10; ++i)
        logger.log("line %zu", i);
    lines = logger.logLines();
    EXPECT_EQ(lines.size(), CObjectLogger::kMaxLines);
    EXPECT_EQ(logger.droppedLogLines(), 13u);
    EXPECT_NE(lines.back().find("line 521"), std::string::npos);
}
