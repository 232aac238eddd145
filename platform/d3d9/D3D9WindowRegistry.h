#pragma once
// Maps native window handles to the windows swap chains present into. The
// side that creates an output window registers it (on the GUI thread); the
// render thread only looks windows up, so it never waits for the GUI.
#include "d3d9/D3D9PresentWindow.h"

#include "comlite/OvComTypes.h"

#include <memory>

class QWidget;
class QWindow;
class D3D9ImageWindow;

class D3D9WindowRegistry {
public:
    static void attach(HWND window, std::shared_ptr<D3D9PresentWindow> target);
    static void detach(HWND window);
    static std::shared_ptr<D3D9PresentWindow> find(HWND window);

    // Registers a widget under its native id and returns that id. GUI thread.
    static HWND attachWidget(QWidget* widget);
    // Registers a plain window (presented through a backing store). GUI thread.
    static HWND attachWindow(QWindow* window);
    // A window without a desktop: keeps the presented picture. Returns its
    // handle (a value no X11 window uses).
    static HWND createImageWindow(int width, int height, std::shared_ptr<D3D9ImageWindow>* window = nullptr);
};
