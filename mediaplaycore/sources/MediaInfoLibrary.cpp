#include "sources/MediaInfoLibrary.h"

#include "engine/PlayerCoreLog.h"

#include <QString>

#include <cwctype>
#include <mutex>

#include <dlfcn.h>

namespace {
// The library's C interface (wide-character build).
using NewFn = void* (*)();
using DeleteFn = void (*)(void*);
using OpenFn = size_t (*)(void*, const wchar_t*);
using CloseFn = void (*)(void*);
using GetFn = const wchar_t* (*)(void*, int streamKind, size_t streamNumber, const wchar_t* parameter, int infoKind,
                                 int searchKind);
constexpr int kStreamVideo = 1;
constexpr int kInfoName = 0;
constexpr int kInfoText = 1;

struct Library {
    NewFn create = nullptr;
    DeleteFn destroy = nullptr;
    OpenFn open = nullptr;
    CloseFn close = nullptr;
    GetFn get = nullptr;
    bool loaded = false;
};

const Library& library()
{
    static Library lib;
    static std::once_flag once;
    std::call_once(once, [] {
        void* handle = dlopen("libmediainfo.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            qCWarning(lcPlayerCore, "MediaInfo is not available: %s", dlerror());
            return;
        }
        lib.create = reinterpret_cast<NewFn>(dlsym(handle, "MediaInfo_New"));
        lib.destroy = reinterpret_cast<DeleteFn>(dlsym(handle, "MediaInfo_Delete"));
        lib.open = reinterpret_cast<OpenFn>(dlsym(handle, "MediaInfo_Open"));
        lib.close = reinterpret_cast<CloseFn>(dlsym(handle, "MediaInfo_Close"));
        lib.get = reinterpret_cast<GetFn>(dlsym(handle, "MediaInfo_Get"));
        lib.loaded = lib.create && lib.destroy && lib.open && lib.close && lib.get;
        if (!lib.loaded)
            qCWarning(lcPlayerCore, "MediaInfo lacks the functions the player core calls");
    });
    return lib;
}
} // namespace

int64_t parseMediaInfoDuration(const std::wstring& text)
{
    int64_t value = 0;
    size_t digits = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9' || digits >= 18)
            break;
        value = value * 10 + (c - L'0');
        ++digits;
    }
    return value;
}

int64_t MediaInfoDuration(const std::string& utf8Path)
{
    const Library& lib = library();
    if (!lib.loaded)
        return 0;
    void* handle = lib.create();
    if (!handle)
        return 0;
    const std::wstring path = QString::fromStdString(utf8Path).toStdWString();
    int64_t duration = 0;
    if (lib.open(handle, path.c_str()) == 1) {
        const wchar_t* text = lib.get(handle, kStreamVideo, 0, L"Duration", kInfoText, kInfoName);
        duration = text ? parseMediaInfoDuration(text) : 0;
        lib.close(handle);
    }
    lib.destroy(handle);
    return duration;
}
