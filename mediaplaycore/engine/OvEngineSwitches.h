#pragma once
// Process-wide switches of the player core that the media renders read.
#include <string>

namespace OvEngineSwitches {
// Drop late frames in the video render of every file.
bool DropFrame();
void SetDropFrame(bool on);
// Set while the window pass runs: file renders draw in 2D onto a window.
bool DrawingOntoWindow();
void SetDrawingOntoWindow(bool on);
// The transparent picture every new file copies (empty until the render thread made it).
std::wstring TransparentPicturePath();
void SetTransparentPicturePath(const std::wstring& path);
}
