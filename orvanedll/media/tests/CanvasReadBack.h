#pragma once
// A canvas render target of the real player core for the read-back suites:
// made black at a size, read back as the engine composes it (the player's
// capture into a PNG file), and a colour comparison with room for the
// encoder's rounding.
#include "interfaces/IOrvaneRenderTarget.h"
#include "interfaces/IVideoPlayerCOM.h"

#include <QFile>
#include <QImage>

#include <cstdlib>

namespace MediaTest {

inline bool nearColour(QRgb pixel, QRgb expected)
{
    return std::abs(qRed(pixel) - qRed(expected)) < 40 && std::abs(qGreen(pixel) - qGreen(expected)) < 40 &&
           std::abs(qBlue(pixel) - qBlue(expected)) < 40;
}

class PlayerCanvasTarget
{
public:
    PlayerCanvasTarget(IVideoPlayerCOM *player, int width, int height)
        : m_player(player), m_width(width), m_height(height)
    {
        if (FAILED(player->CreateRenderTarget(&m_target)) || !m_target) {
            m_target = nullptr;
            return;
        }
        m_target->BindCanvas();
        m_target->SetSize(width, height);
        m_target->SetBackColor(int32_t(0xff000000u));
    }
    ~PlayerCanvasTarget()
    {
        if (!m_target)
            return;
        m_player->RemoveRenderTarget(m_target);
        m_target->Release();
    }
    PlayerCanvasTarget(const PlayerCanvasTarget &) = delete;
    PlayerCanvasTarget &operator=(const PlayerCanvasTarget &) = delete;

    IOrvaneRenderTarget *target() const { return m_target; }
    // The whole canvas as the engine composes it; a null picture when the
    // capture failed.
    QImage readBack(const QString &path) const
    {
        QFile::remove(path);
        IOrvaneRenderObject *objects[1] = {m_target};
        PointRect rects[1]{};
        rects[0].pt[1] = {double(m_width), 0};
        rects[0].pt[2] = {0, double(m_height)};
        rects[0].pt[3] = {double(m_width), double(m_height)};
        if (!m_target || FAILED(m_player->Capture(objects, rects, 1, m_width, m_height, path.toStdWString().c_str())))
            return QImage();
        return QImage(path);
    }

private:
    IVideoPlayerCOM *m_player;
    IOrvaneRenderTarget *m_target = nullptr;
    int m_width;
    int m_height;
};

} // namespace MediaTest
