#pragma once
// A canvas of the real player core for the read-back suites and benches: a
// render target made black at a size, one program whose render items place
// media cores on it, and the canvas read back as the engine composes it (the
// player's capture into a PNG file). Everything made is given back in
// reverse order. Header-only, like OvPlayerCoreLibrary.h.
#include "interfaces/IOrvaneProgram.h"
#include "interfaces/IOrvaneRenderItem.h"
#include "interfaces/IOrvaneRenderTarget.h"
#include "interfaces/IVideoPlayerCOM.h"

#include <QFile>
#include <QImage>
#include <QList>
#include <QString>

#include <cstdlib>

namespace OvTest {

inline PointRect canvasRect(double left, double top, double width, double height)
{
    PointRect r{};
    r.pt[0] = {left, top};
    r.pt[1] = {left + width, top};
    r.pt[2] = {left, top + height};
    r.pt[3] = {left + width, top + height};
    return r;
}

// A colour comparison with room for the encoder's rounding.
inline bool nearColour(QRgb pixel, QRgb expected)
{
    return std::abs(qRed(pixel) - qRed(expected)) < 40 && std::abs(qGreen(pixel) - qGreen(expected)) < 40
           && std::abs(qBlue(pixel) - qBlue(expected)) < 40;
}

class CoreCanvas
{
public:
    CoreCanvas(IVideoPlayerCOM *player, int width, int height) : m_player(player), m_width(width), m_height(height)
    {
        if (FAILED(player->CreateRenderTarget(&m_canvas)))
            m_canvas = nullptr;
        if (FAILED(player->CreateProgram(&m_program)))
            m_program = nullptr;
        if (m_canvas) {
            m_canvas->BindCanvas();
            m_canvas->SetSize(width, height);
            m_canvas->SetBackColor(int32_t(0xff000000u));
        }
    }
    ~CoreCanvas()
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
    CoreCanvas(const CoreCanvas &) = delete;
    CoreCanvas &operator=(const CoreCanvas &) = delete;

    bool isMade() const { return m_canvas && m_program; }
    IOrvaneProgram *program() const { return m_program; }
    IOrvaneRenderTarget *target() const { return m_canvas; }
    // The render item of the index-th place call, or null.
    IOrvaneRenderItem *item(int index) const { return m_items.value(index); }
    // Shows `source` (the part `clip` of it) at `place` on the canvas.
    bool place(IOrvaneRenderObject *source, const PointRect &clip, const PointRect &place)
    {
        IOrvaneRenderItem *item = nullptr;
        if (!isMade() || FAILED(m_player->CreateRenderItem(&item)) || !item)
            return false;
        m_items.append(item);
        return SUCCEEDED(item->SetSource(source, &clip, m_canvas, &place)) && SUCCEEDED(m_program->AddRenderItem(item));
    }
    // The next picture the device draws of the whole canvas, written to
    // `path`; null when none was.
    QImage readBack(const QString &path) const
    {
        QFile::remove(path);
        IOrvaneRenderObject *objects[] = {m_canvas};
        PointRect whole = canvasRect(0, 0, m_width, m_height);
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

} // namespace OvTest
