// The engine's preview streams: CreateOutput asks the manager for a stream,
// the render thread captures the marked windows and the feeder thread hands
// the pictures on; the last RemoveOutput stops the feeding.
#include "FrameLoopTestSupport.h"

#include "engine/OvMediaRenderFactory.h"
#include "engine/OvPreviewFeeder.h"

#include <QString>

#include <chrono>
#include <mutex>
#include <thread>

namespace {
struct ManagerRecord {
    std::mutex lock;
    std::vector<int64_t> times;
    int32_t width = 0, height = 0;
    std::vector<std::string> hosts;
    std::vector<std::string> removed;
};

class RecordingManager : public IOutputManager {
public:
    explicit RecordingManager(std::shared_ptr<ManagerRecord> record) : m_record(std::move(record)) {}
    int32_t PushFrame(const uint8_t*, int64_t timeMs) override
    {
        std::lock_guard<std::mutex> lock(m_record->lock);
        m_record->times.push_back(timeMs);
        return 0;
    }
    int32_t AddOutput(const std::string& host, std::string* url) override
    {
        std::lock_guard<std::mutex> lock(m_record->lock);
        m_record->hosts.push_back(host);
        *url = "tcp://" + host + ":" + std::to_string(4000 + m_count) + "?listen=1";
        ++m_count;
        return 0;
    }
    void RemoveOutput(const std::string& url) override
    {
        std::lock_guard<std::mutex> lock(m_record->lock);
        m_record->removed.push_back(url);
        --m_count;
    }
    int32_t GetOutputCount() override { return m_count; }

private:
    std::shared_ptr<ManagerRecord> m_record;
    int32_t m_count = 0;
};

class PreviewFeedTest : public FrameLoopFixture {
protected:
    void SetUp() override
    {
        FrameLoopFixture::SetUp();
        m_saved = OvMediaRenderFactory::instance();
        OvMediaRenderFactory::instance().createPreviewManager = [this](int32_t w, int32_t h) {
            record->width = w;
            record->height = h;
            return std::unique_ptr<IOutputManager>(new RecordingManager(record));
        };
    }
    void TearDown() override
    {
        FrameLoopFixture::TearDown();
        OvMediaRenderFactory::instance() = m_saved;
    }

    std::shared_ptr<ManagerRecord> record = std::make_shared<ManagerRecord>();

private:
    OvMediaRenderFactory m_saved;
};
} // namespace

TEST_F(PreviewFeedTest, MarkedWindowsReachTheManagerAt640x360)
{
    CRenderTarget* marked = window(1920, 1080);
    ASSERT_EQ(marked->SetCaptureToMobile(1), S_OK);
    window(1280, 720);  // not marked

    wchar_t host[] = L"127.0.0.1";
    wchar_t* hostPtr = host;
    wchar_t* url = nullptr;
    ASSERT_EQ(engine->CreateOutput(&hostPtr, &url), S_OK);
    ASSERT_NE(url, nullptr);
    EXPECT_EQ(QString::fromWCharArray(url), "tcp://127.0.0.1:4000?listen=1");
    EXPECT_EQ(record->width, OvPreviewFeeder::kWidth);
    EXPECT_EQ(record->height, OvPreviewFeeder::kHeight);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    size_t pictures = 0;
    while (pictures < 3 && std::chrono::steady_clock::now() < deadline) {
        timing->advanceMs(70);  // more than one preview interval per frame
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::lock_guard<std::mutex> lock(record->lock);
        pictures = record->times.size();
    }
    ASSERT_GE(pictures, 3u);
    {
        std::lock_guard<std::mutex> lock(record->lock);
        EXPECT_EQ(record->times[0], 0);  // times accumulate from the first picture
        for (size_t i = 1; i < record->times.size(); ++i)
            EXPECT_GT(record->times[i], record->times[i - 1]);
    }
    wchar_t* remove = url;
    ASSERT_EQ(engine->RemoveOutput(&remove), S_OK);
    {
        std::lock_guard<std::mutex> lock(record->lock);
        ASSERT_EQ(record->removed.size(), 1u);
        EXPECT_EQ(record->removed[0], "tcp://127.0.0.1:4000?listen=1");
    }
    SysFreeString(url);
}
