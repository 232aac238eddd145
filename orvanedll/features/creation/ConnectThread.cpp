#include "features/creation/ConnectThread.h"

#include "ndi/OvNdiApi.h"

#include <QMutexLocker>

ConnectThread::ConnectThread(QObject *parent)
    : QThread(parent)
{
    m_initialised = NDIlib_initialize();
    if (!m_initialised)
        return;
    m_finder = NDIlib_find_create2(nullptr);
    if (!m_finder)
        return;
    {
        QMutexLocker lock(&m_lock);
        m_stop = false;
    }
    start(QThread::InheritPriority);
}

ConnectThread::~ConnectThread()
{
    {
        QMutexLocker lock(&m_lock);
        m_stop = true;
    }
    wait();
    if (m_finder)
        NDIlib_find_destroy(m_finder);
    // The library counts its users: only a start that succeeded is ended.
    if (m_initialised)
        NDIlib_destroy();
}

bool ConnectThread::stopping() const
{
    QMutexLocker lock(&m_lock);
    return m_stop;
}

QList<QStringList> ConnectThread::sources() const
{
    QMutexLocker lock(&m_lock);
    return m_sources;
}

void ConnectThread::run()
{
    while (!stopping()) {
        if (!NDIlib_find_wait_for_sources(m_finder, waitMs))
            continue;
        uint32_t count = 0;
        const NDIlib_source_t *found = NDIlib_find_get_current_sources(m_finder, &count);
        bool any = false;
        {
            QMutexLocker lock(&m_lock);
            m_sources.clear();
            for (uint32_t i = 0; found && i < count; ++i)
                m_sources.append({QString::fromUtf8(found[i].p_url_address ? found[i].p_url_address : ""),
                                  QString::fromUtf8(found[i].p_ndi_name ? found[i].p_ndi_name : "")});
            any = !m_sources.isEmpty();
        }
        if (any)
            emit ConnectReady();
        msleep(pauseMs);
    }
}
