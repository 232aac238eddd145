#include "displays/OvMonitorRenderWindow.h"

#include "media/OvVideoPlayerLoader.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvWindowTargetHandOver.h"

#include "interfaces/IOrvaneRenderTarget.h"
#include "interfaces/IVideoPlayerCOM.h"

#include <utility>

OvMonitorRenderWindow::OvMonitorRenderWindow(unsigned long nativeWindow)
{
    IVideoPlayerCOM *player = OvVideoPlayerLoader::instance()->player();
    if (!player || FAILED(player->CreateRenderTarget(&m_target)) || !m_target) {
        m_target = nullptr;
        return;
    }
    m_target->BindWindow(HWND(nativeWindow));
    m_target->SetBackColor(int32_t(0xff000000u));
}

OvMonitorRenderWindow::~OvMonitorRenderWindow()
{
    releaseCore();
}

IOrvaneRenderObject *OvMonitorRenderWindow::renderObject()
{
    return m_target;
}

void OvMonitorRenderWindow::releaseCore()
{
    if (!m_target)
        return;
    if (IVideoPlayerCOM *player = OvVideoPlayerLoader::instance()->player())
        player->RemoveRenderTarget(m_target);
    m_target->Release();
    m_target = nullptr;
}

void OvMonitorRenderWindow::handOver(QObject *owner, std::function<void()> gone)
{
    OvWindowTargetHandOver::handOver(std::exchange(m_target, nullptr), owner, std::move(gone));
}

void OvMonitorRenderWindow::setSize(const QSize &size)
{
    if (m_target && !size.isEmpty())
        m_target->SetSize(size.width(), size.height());
}

void OvMonitorRenderWindow::setName(const QString &name)
{
    if (m_target)
        m_target->SetName(name.toStdWString().c_str());
}

void OvMonitorRenderWindow::setWaterMark(bool on)
{
    if (m_target)
        m_target->SetWaterMark(on);
}

void OvMonitorRenderWindow::setPreventCrash(bool on)
{
    if (m_target)
        m_target->SetPreventCrash(on);
}

void OvMonitorRenderWindow::setTestLine(int mode)
{
    if (!m_target)
        return;
    m_target->SetTestOutput(mode != 0);
    m_target->SetTestLineDirect(mode == 1);
}

void OvMonitorRenderWindow::setSpliceMode(int rows, int columns)
{
    m_splice = QSize(rows, columns);
    if (m_target)
        m_target->SetSpliceMode(rows, columns);
}

bool OvMonitorRenderWindow::setRectLayer(OvRenderRectBase *rect, int layer)
{
    IVideoPlayerCOM *player = OvVideoPlayerLoader::instance()->player();
    return m_target && player && rect && rect->info().destination == this
           && SUCCEEDED(player->SetCanvasToWinRenderItemLayer(rect->renderItem(), layer));
}

int OvMonitorRenderWindow::rectLayer(OvRenderRectBase *rect) const
{
    IVideoPlayerCOM *player = OvVideoPlayerLoader::instance()->player();
    int32_t layer = -1;
    if (!m_target || !player || !rect || rect->info().destination != this
        || FAILED(player->GetCanvasToWinRenderItemLayer(rect->renderItem(), &layer)))
        return -1;
    return layer;
}
