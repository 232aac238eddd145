#include "d3d9/D3D9BackingStoreWindow.h"
#include "d3d9/D3D9SoftConfig.h"
#include "d3d9/D3D9WindowRegistry.h"
#include "d3d9/IDirect3D9.h"
#include "d3d9/IDirect3DDevice9.h"
#include "d3d9/IDirect3DSwapChain9.h"

#include "support/OvTsanQtSuppressions.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

TEST(D3D9Window, WidgetWindowFollowsTheWidgetAndShowsThePresentedPicture)
{
    QWidget top;
    top.resize(200, 150);
    auto* layout = new QVBoxLayout(&top);
    auto* output = new QWidget;
    layout->addWidget(output);
    top.show();
    QApplication::processEvents();
    const HWND hwnd = D3D9WindowRegistry::attachWidget(output);
    ASSERT_NE(hwnd, HWND(0));
    auto window = D3D9WindowRegistry::find(hwnd);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->clientSize(), output->size());

    D3D9SoftConfig::reset();
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS pp;
    IDirect3DDevice9* device = nullptr;
    ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, hwnd, 0, &pp, &device), S_OK);
    D3DPRESENT_PARAMETERS chainParams;
    chainParams.BackBufferWidth = uint32_t(output->width());
    chainParams.BackBufferHeight = uint32_t(output->height());
    chainParams.hDeviceWindow = hwnd;
    IDirect3DSwapChain9* chain = nullptr;
    ASSERT_EQ(device->CreateAdditionalSwapChain(&chainParams, &chain), S_OK);
    IDirect3DSurface9* back = nullptr;
    ASSERT_EQ(chain->GetBackBuffer(0, &back), S_OK);
    ASSERT_EQ(device->SetRenderTarget(0, back), S_OK);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF10C020u, 1.0f, 0);
    ASSERT_EQ(chain->Present(nullptr, nullptr, 0, nullptr, 0), S_OK);
    QApplication::processEvents();
    const QImage shown = output->grab().toImage();
    EXPECT_EQ(shown.pixel(output->width() / 2, output->height() / 2), 0xFF10C020u);

    output->hide();
    QApplication::processEvents();
    EXPECT_FALSE(window->isVisible());
    output->show();
    top.showMinimized();
    QApplication::processEvents();
    EXPECT_TRUE(window->isMinimized());

    back->Release();
    chain->Release();
    device->Release();
    d3d->Release();
    window.reset();
    delete output;
    EXPECT_FALSE(D3D9WindowRegistry::find(hwnd)) << "a destroyed widget leaves the registry";
}

TEST(D3D9Window, OutputScrolledOutOfItsScrollAreaIsReported)
{
    QScrollArea area;
    area.resize(200, 100);
    auto* contents = new QWidget;
    contents->resize(180, 1000);
    auto* output = new QWidget(contents);
    output->setGeometry(0, 0, 180, 80);
    area.setWidget(contents);
    area.show();
    QApplication::processEvents();
    const HWND hwnd = D3D9WindowRegistry::attachWidget(output);
    auto window = D3D9WindowRegistry::find(hwnd);
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->isScrolledAway());
    area.verticalScrollBar()->setValue(500);
    QApplication::processEvents();
    EXPECT_TRUE(window->isScrolledAway());
    area.verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    EXPECT_FALSE(window->isScrolledAway());
    D3D9WindowRegistry::detach(hwnd);
}

TEST(D3D9Window, PlainWindowIsPaintedThroughItsBackingStore)
{
    auto* window = new QWindow;
    window->resize(64, 48);
    window->show();
    QApplication::processEvents();
    const HWND hwnd = D3D9WindowRegistry::attachWindow(window);
    auto target = std::dynamic_pointer_cast<D3D9BackingStoreWindow>(D3D9WindowRegistry::find(hwnd));
    ASSERT_TRUE(target);
    EXPECT_TRUE(target->isVisible());
    EXPECT_EQ(target->clientSize(), QSize(64, 48));
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(0xFF445566u);
    target->present(picture);
    for (int i = 0; i < 20 && target->flushCount() == 0; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(target->flushCount(), 1);
    window->hide();
    QApplication::processEvents();
    EXPECT_FALSE(target->isVisible());
    target.reset();
    delete window;
    EXPECT_FALSE(D3D9WindowRegistry::find(hwnd));
}

TEST(D3D9Window, ImageWindowsGetHandlesNoDesktopWindowUses)
{
    const HWND a = D3D9WindowRegistry::createImageWindow(10, 10);
    const HWND b = D3D9WindowRegistry::createImageWindow(10, 10);
    EXPECT_NE(a, b);
    EXPECT_GT(a, HWND(1) << 32);
    D3D9WindowRegistry::detach(a);
    D3D9WindowRegistry::detach(b);
    EXPECT_FALSE(D3D9WindowRegistry::find(a));
}

}
