#pragma once
// The browser kit's C interface as the runner calls it. Handles are opaque
// pointers of the kit's; on Linux a kit's "device context" is a QImage it
// paints into, and its host window is a native window id.
#include <cstddef>
#include <cstdint>

class OvBrowserKit;

extern "C" {
typedef void *OvKitView;
typedef void (*OvKitTitleChanged)(OvKitView view, void *context, const char *title);
typedef void (*OvKitUrlChanged)(OvKitView view, void *context, const char *url, int canGoBack, int canGoForward);
typedef int (*OvKitNavigation)(OvKitView view, void *context, int navigationType, const char *url);
typedef OvKitView (*OvKitCreateView)(OvKitView view, void *context, int navigationType, const char *url,
                                     const void *features);
typedef void (*OvKitLoadingFinish)(OvKitView view, void *context, void *frame, const char *url, int result,
                                   const char *reason);
// `deviceContext` is the kit's picture (a QImage); the rectangle is in it.
typedef void (*OvKitPaintUpdated)(OvKitView view, void *context, const void *deviceContext, int x, int y, int cx,
                                  int cy);
typedef void (*OvKitAcceleratedPaint)(OvKitView view, void *context, int type, const void *rects, size_t count,
                                      void *sharedHandle);
// `buffer` holds a pointer to the icon's bytes at byte 8 and their length,
// a 32-bit number, at byte 16 (OvKitIconBuffer reads it).
typedef void (*OvKitFavicon)(OvKitView view, void *context, const char *url, const void *buffer);
}

struct OvBrowserKitApi
{
    void (*mbInit)(const void *settings) = nullptr;
    OvKitView (*mbCreateWebWindow)(int type, void *parent, int x, int y, int width, int height) = nullptr;
    void (*mbMoveToCenter)(OvKitView) = nullptr;
    std::uintptr_t (*mbGetHostHWND)(OvKitView) = nullptr;
    void (*mbSetNavigationToNewWindowEnable)(OvKitView, int enable) = nullptr;
    void (*mbOnTitleChanged)(OvKitView, OvKitTitleChanged, void *context) = nullptr;
    void (*mbOnURLChanged)(OvKitView, OvKitUrlChanged, void *context) = nullptr;
    void (*mbOnNavigation)(OvKitView, OvKitNavigation, void *context) = nullptr;
    void (*mbOnCreateView)(OvKitView, OvKitCreateView, void *context) = nullptr;
    void (*mbOnLoadingFinish)(OvKitView, OvKitLoadingFinish, void *context) = nullptr;
    void (*mbOnPaintUpdated)(OvKitView, OvKitPaintUpdated, void *context) = nullptr;
    void (*mbOnAcceleratedPaint)(OvKitView, OvKitAcceleratedPaint, void *context) = nullptr;
    void (*mbOnNetGetFavicon)(OvKitView, OvKitFavicon, void *context) = nullptr;
    const char *(*mbGetUrl)(OvKitView) = nullptr;
    const char *(*mbGetTitle)(OvKitView) = nullptr;
    void (*mbLoadURL)(OvKitView, const char *url) = nullptr;
    void (*mbGoForward)(OvKitView) = nullptr;
    void (*mbGoBack)(OvKitView) = nullptr;
    void (*mbReload)(OvKitView) = nullptr;
    void (*mbStopLoading)(OvKitView) = nullptr;
    int (*mbIsAudioMuted)(OvKitView) = nullptr;
    void (*mbSetAudioMuted)(OvKitView, int muted) = nullptr;
    const void *(*mbGetLockedViewDC)(OvKitView) = nullptr;
    void (*mbUnlockViewDC)(OvKitView) = nullptr;
    void (*mbSetDebugConfig)(OvKitView, const char *debug, const char *parameter) = nullptr;

    // Every entry from a loaded kit; false when it is not available.
    bool resolve(const OvBrowserKit &kit);
};
