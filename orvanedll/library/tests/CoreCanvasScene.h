#pragma once
// A scene on the real player core for the fired pre-plan suites and the
// firing bench: one program whose render items place media cores on a canvas
// of their own, and the device's next picture of that canvas read back.
#include "interfaces/IOrvaneProgram.h"
#include "interfaces/IOrvaneRenderItem.h"
#include "interfaces/IOrvaneRenderTarget.h"
#include "interfaces/IVideoPlayerCOM.h"

#include <QImage>
#include <QList>
#include <QString>

namespace CoreScene {

inline PointRect rectangle(double left, double top, double width, double height)
{
    PointRect r{};
    r.pt[0] = {left, top};
    r.pt[1] = {left + width, top};
    r.pt[2] = {left, top + height};
    r.pt[3] = {left + width, top + height};
    return r;
}

class CanvasScene
{
public:
    CanvasScene(IVideoPlayerCOM *player, int width, int height) : m_player(player), m_width(width), m_height(height)
    {
        player->CreateRenderTarget(&m_canvas);
        player->CreateProgram(&m_program);
        if (m_canvas) {
            m_canvas->BindCanvas();
            m_canvas->SetSize(width, height);
        }
    }
    ~CanvasScene()
    {
        for (IOrvaneRenderItem *item : m_items) {
            if (m_program)
                m_program->DeleteRenderItem(item);
            m_player->RemoveRenderItem(item);
            item->Release();
        }
        if (m_program) {
            m_player->RemoveProgram(m_program);
            m_program->Release();
        }
        if (m_canvas) {
            m_player->RemoveRenderTarget(m_canvas);
            m_canvas->Release();
        }
    }
    CanvasScene(const CanvasScene &) = delete;
    CanvasScene &operator=(const CanvasScene &) = delete;

    bool isMade() const { return m_canvas && m_program; }
    IOrvaneProgram *program() const { return m_program; }
    // Shows `source` (the part `clip` of it) at `place` on the canvas.
    bool place(IOrvaneRenderObject *source, const PointRect &clip, const PointRect &place)
    {
        IOrvaneRenderItem *item = nullptr;
        if (!isMade() || FAILED(m_player->CreateRenderItem(&item)) || !item)
            return false;
        m_items.append(item);
        return SUCCEEDED(item->SetSource(source, &clip, m_canvas, &place)) && SUCCEEDED(m_program->AddRenderItem(item));
    }
    // The next picture the device draws of the canvas, written to `path`;
    // null when none was.
    QImage capture(const QString &path) const
    {
        IOrvaneRenderObject *objects[] = {m_canvas};
        PointRect whole = rectangle(0, 0, m_width, m_height);
        if (!isMade()
            || FAILED(m_player->Capture(objects, &whole, 1, m_width, m_height, path.toStdWString().c_str())))
            return {};
        return QImage(path);
    }

private:
    IVideoPlayerCOM *m_player;
    int m_width;
    int m_height;
    IOrvaneRenderTarget *m_canvas = nullptr;
    IOrvaneProgram *m_program = nullptr;
    QList<IOrvaneRenderItem *> m_items;
};

} // namespace CoreScene
