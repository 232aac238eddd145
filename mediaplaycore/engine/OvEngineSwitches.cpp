#include "engine/OvEngineSwitches.h"

#include <atomic>
#include <mutex>

namespace {
std::atomic<bool> g_dropFrame{false};
std::atomic<bool> g_drawingOntoWindow{false};
std::mutex g_transparentPathLock;
std::wstring g_transparentPath;
} // namespace

bool OvEngineSwitches::DropFrame() { return g_dropFrame.load(); }
void OvEngineSwitches::SetDropFrame(bool on) { g_dropFrame.store(on); }
bool OvEngineSwitches::DrawingOntoWindow() { return g_drawingOntoWindow.load(); }
void OvEngineSwitches::SetDrawingOntoWindow(bool on) { g_drawingOntoWindow.store(on); }

std::wstring OvEngineSwitches::TransparentPicturePath()
{
    std::lock_guard<std::mutex> lock(g_transparentPathLock);
    return g_transparentPath;
}

void OvEngineSwitches::SetTransparentPicturePath(const std::wstring& path)
{
    std::lock_guard<std::mutex> lock(g_transparentPathLock);
    g_transparentPath = path;
}
