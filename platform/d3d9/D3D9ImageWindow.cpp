#include "d3d9/D3D9ImageWindow.h"

void D3D9ImageWindow::present(const QImage& picture)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_picture = picture;
    }
    ++m_presents;
}

QImage D3D9ImageWindow::picture() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_picture;
}
