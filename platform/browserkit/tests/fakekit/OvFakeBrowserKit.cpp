// A browser kit for the loader's tests: every entry the runner resolves,
// doing nothing, and mbInit keeping what it was given for the test to read.
#include <cstdint>
#include <cstring>

namespace {
std::uint64_t initVersion = 0;
char16_t initPath[1024] = {};
}

#define OV_KIT_ENTRY(name) extern "C" __attribute__((visibility("default"))) void name() {}

extern "C" __attribute__((visibility("default"))) void mbInit(const unsigned char *settings)
{
    std::memcpy(&initVersion, settings + 232, sizeof initVersion);
    const char16_t *path = nullptr;
    std::memcpy(&path, settings + 240, sizeof path);
    for (int i = 0; path && path[i] && i < 1023; ++i)
        initPath[i] = path[i];
}
extern "C" __attribute__((visibility("default"))) std::uint64_t fakeKitInitVersion() { return initVersion; }
extern "C" __attribute__((visibility("default"))) const char16_t *fakeKitInitPath() { return initPath; }

OV_KIT_ENTRY(mbCreateWebWindow)
OV_KIT_ENTRY(mbMoveToCenter)
OV_KIT_ENTRY(mbGetHostHWND)
OV_KIT_ENTRY(mbSetNavigationToNewWindowEnable)
OV_KIT_ENTRY(mbOnTitleChanged)
OV_KIT_ENTRY(mbOnURLChanged)
OV_KIT_ENTRY(mbOnNavigation)
OV_KIT_ENTRY(mbOnCreateView)
OV_KIT_ENTRY(mbOnLoadingFinish)
OV_KIT_ENTRY(mbOnPaintUpdated)
OV_KIT_ENTRY(mbOnAcceleratedPaint)
OV_KIT_ENTRY(mbOnNetGetFavicon)
OV_KIT_ENTRY(mbGetUrl)
#ifndef OV_FAKE_KIT_WITHOUT_TITLE
OV_KIT_ENTRY(mbGetTitle)
#endif
OV_KIT_ENTRY(mbLoadURL)
OV_KIT_ENTRY(mbGoForward)
OV_KIT_ENTRY(mbGoBack)
OV_KIT_ENTRY(mbReload)
OV_KIT_ENTRY(mbStopLoading)
OV_KIT_ENTRY(mbIsAudioMuted)
OV_KIT_ENTRY(mbSetAudioMuted)
OV_KIT_ENTRY(mbGetLockedViewDC)
OV_KIT_ENTRY(mbUnlockViewDC)
OV_KIT_ENTRY(mbSetDebugConfig)
