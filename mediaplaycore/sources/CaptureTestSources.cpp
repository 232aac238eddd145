#include "sources/CaptureTestSources.h"

#include <mutex>

namespace {
std::mutex g_lock;
bool g_set = false;
std::string g_video;
std::string g_audio;
} // namespace

void CaptureTestSources::Use(const std::string& videoGraph, const std::string& audioGraph)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_set = true;
    g_video = videoGraph;
    g_audio = audioGraph;
}

void CaptureTestSources::Clear()
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_set = false;
    g_video.clear();
    g_audio.clear();
}

bool CaptureTestSources::Get(std::string* videoGraph, std::string* audioGraph)
{
    std::lock_guard<std::mutex> lock(g_lock);
    if (!g_set)
        return false;
    *videoGraph = g_video;
    *audioGraph = g_audio;
    return true;
}
