#pragma once
// The preview streams: the engine's picture, scaled to 640 x 360 and encoded
// once as H.264 at 15 frames per second and 500 kbit/s, is served as MPEG-TS
// to any number of TCP streams, each listening on a free port of the host
// the caller names.
#include "interfaces/IOutputManager.h"

#include <map>
#include <memory>
#include <mutex>

struct SwsContext;
struct AVFrame;
class FFMediaH264Encoder;
class FFOutputTcpStream;

class OvPCOutputStream final : public IOutputManager {
public:
    static constexpr int kFrameRate = 15;
    static constexpr int64_t kBitRate = 500000;

    OvPCOutputStream();
    ~OvPCOutputStream() override;

    // The picture size of PushFrame; the rate argument is not used (15 fps).
    int32_t Init(int32_t width, int32_t height, int32_t unusedRate);

    int32_t PushFrame(const uint8_t* pixels, int64_t timeMs) override;
    int32_t AddOutput(const std::string& host, std::string* url) override;
    void RemoveOutput(const std::string& url) override;
    int32_t GetOutputCount() override;

private:
    std::mutex m_lock;
    std::map<std::string, std::unique_ptr<FFOutputTcpStream>> m_streams;
    std::unique_ptr<FFMediaH264Encoder> m_encoder;
    SwsContext* m_scaler = nullptr;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int64_t m_lastPts = INT64_MIN;
};
