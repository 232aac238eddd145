#pragma once
// The engine's own pictures (digits, edit handles, status icons, the audio,
// failure and watermark pictures), handed to the renderer as drawings it
// runs when it first needs a picture (or as PNG where it takes only files),
// so that it can load them by resource number. Drawn with shapes only: no font is needed.
#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <vector>

namespace OvBuiltInPictures {
struct Entry {
    int32_t resource;
    int32_t width;
    int32_t height;
};
// Every built-in picture with its size.
const std::vector<Entry>& Table();
QImage Draw(int32_t resource);
QByteArray Png(int32_t resource);
// Hands every picture to the renderer module (when it takes pictures) once per process.
void RegisterWithRenderer();
}
