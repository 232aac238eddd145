#include "d3d9/D3D9WindowRegistry.h"

#include "d3d9/D3D9BackingStoreWindow.h"
#include "d3d9/D3D9ImageWindow.h"
#include "d3d9/D3D9WidgetWindow.h"

#include <map>
#include <mutex>

namespace {
std::mutex& registryMutex()
{
    static std::mutex m;
    return m;
}
std::map<HWND, std::shared_ptr<D3D9PresentWindow>>& registryWindows()
{
    // Never destroyed: render threads look windows up until the process is gone.
    static auto& windows = *new std::map<HWND, std::shared_ptr<D3D9PresentWindow>>;
    return windows;
}
// Image windows take handles above every X11 resource id (29 bits).
HWND g_nextImageWindow = HWND(1) << 40;
}

void D3D9WindowRegistry::attach(HWND window, std::shared_ptr<D3D9PresentWindow> target)
{
    std::lock_guard<std::mutex> lock(registryMutex());
    registryWindows()[window] = std::move(target);
}

void D3D9WindowRegistry::detach(HWND window)
{
    std::shared_ptr<D3D9PresentWindow> gone;
    std::lock_guard<std::mutex> lock(registryMutex());
    auto it = registryWindows().find(window);
    if (it != registryWindows().end()) {
        gone = std::move(it->second);
        registryWindows().erase(it);
    }
}

std::shared_ptr<D3D9PresentWindow> D3D9WindowRegistry::find(HWND window)
{
    std::lock_guard<std::mutex> lock(registryMutex());
    auto it = registryWindows().find(window);
    return it == registryWindows().end() ? nullptr : it->second;
}

HWND D3D9WindowRegistry::attachWidget(QWidget* widget)
{
    if (!widget)
        return 0;
    const HWND id = HWND(widget->winId());
    auto window = std::shared_ptr<D3D9WidgetWindow>(new D3D9WidgetWindow(widget),
                                                    [](D3D9WidgetWindow* w) { w->deleteLater(); });
    QObject::connect(widget, &QObject::destroyed, [id] { detach(id); });
    attach(id, window);
    return id;
}

HWND D3D9WindowRegistry::attachWindow(QWindow* window)
{
    if (!window)
        return 0;
    const HWND id = HWND(window->winId());
    auto target = std::shared_ptr<D3D9BackingStoreWindow>(new D3D9BackingStoreWindow(window),
                                                          [](D3D9BackingStoreWindow* w) { w->deleteLater(); });
    QObject::connect(window, &QObject::destroyed, [id] { detach(id); });
    attach(id, target);
    return id;
}

HWND D3D9WindowRegistry::createImageWindow(int width, int height, std::shared_ptr<D3D9ImageWindow>* window)
{
    auto target = std::make_shared<D3D9ImageWindow>(width, height);
    HWND id;
    {
        std::lock_guard<std::mutex> lock(registryMutex());
        id = ++g_nextImageWindow;
        registryWindows()[id] = target;
    }
    if (window)
        *window = target;
    return id;
}
