#pragma once
// The preview streams the engine serves: one small shared encoding of its
// picture, any number of MPEG-TS streams over TCP, one client each.
#include <cstdint>
#include <string>

class IOutputManager {
public:
    virtual ~IOutputManager() = default;
    // One picture, packed R, G, B at the manager's size; time in ms. 0 when
    // there is no stream, -1 when the picture cannot be used, else the
    // encoder's result.
    virtual int32_t PushFrame(const uint8_t* pixels, int64_t timeMs) = 0;
    // A new stream listening on host; its URL goes to url. -1 on failure.
    virtual int32_t AddOutput(const std::string& host, std::string* url) = 0;
    // Unknown URLs change nothing.
    virtual void RemoveOutput(const std::string& url) = 0;
    virtual int32_t GetOutputCount() = 0;
};
