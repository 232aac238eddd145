#pragma once
// Process-wide state of the Direct3D renderer: the Direct3D object of the
// current kind, the adapter's maximum texture size, the published device
// (read by decoders, inputs and outputs), the three-plane upload option and
// the draw counter. Also the adapter functions of the player object.
#include "interfaces/PlayerTypes.h"

#include <atomic>
#include <cstdint>
#include <mutex>

class IDirect3D9;
class IDirect3DDevice9;

class D3DRenderModule {
public:
    // Makes sure the Direct3D object exists for the kind (1 = 9Ex, other
    // values plain 9), replacing one of another kind. Returns it (not
    // referenced; valid until released or replaced) or null.
    static IDirect3D9* direct3D(int kind);
    // The kind the current object was made for (initially 1).
    static int direct3DKind();
    // Releases the object; the next use creates a new one.
    static void releaseDirect3D();
    // How many times an object was created (for tests of replacement).
    static int direct3DCreations();

    static int32_t maxTextureWidth();
    static int32_t maxTextureHeight();
    static void setMaxTextureSize(int32_t width, int32_t height);

    // The device of the last Init (or the shared device); referenced.
    static void publishDevice(IDirect3DDevice9* device);
    // A new reference to the published device, or null.
    static IDirect3DDevice9* publishedDevice();

    static bool threePlaneUpload();
    static void setThreePlaneUpload(bool on);

    static uint32_t drawCount();
    static void countDraw();

    // Adapter functions of the player object.
    static uint32_t adapterCount();
    static bool adapterInfo(int32_t adapter, ADAPTER_INFO* info);
    // The shared 9Ex device of OpenGL mode; false when no Direct3D object
    // can be made.
    static bool createSharedDevice(int32_t adapter, HWND window);
};

// Operating-system id of the calling thread (the ids Init receives).
uint32_t D3DCurrentThreadId();
