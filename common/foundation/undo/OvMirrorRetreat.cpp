#include "undo/OvMirrorRetreat.h"

#include "logging/OvLogging.h"

OvMirrorRetreat::OvMirrorRetreat(QObject *)
    : m_current(std::make_shared<State>())
{
    m_head = m_current;
}

OvMirrorRetreat::~OvMirrorRetreat()
{
    // Unlink iteratively so a long chain never recurses through destructors.
    std::shared_ptr<State> next = std::move(m_head);
    m_current.reset();
    while (next)
        next = std::move(next->next);
}

void OvMirrorRetreat::setHandlers(RestoreHandler restoreHandler, SaveHandler saveHandler)
{
    m_restoreHandler = std::move(restoreHandler);
    m_saveHandler = std::move(saveHandler);
}

void OvMirrorRetreat::takeSnapshot()
{
    if (!m_recording || !m_notRestoring)
        return;

    // The present data, taken just before the change.
    if (m_current->data.isNull())
        saveInto(*m_current);

    // The new snapshot stays empty until the next change or an undo fills it.
    auto fresh = std::make_shared<State>();
    fresh->prev = m_current;
    m_current->next = fresh; // drops whatever an earlier undo left after current
    m_current = fresh;

    if (m_position < m_limit) {
        ++m_position;
    } else {
        m_head = m_head->next;
        m_head->prev.reset();
    }
}

void OvMirrorRetreat::undo()
{
    std::shared_ptr<State> earlier = m_current->prev.lock();
    if (!earlier)
        return;

    m_notRestoring = false;
    // Keep the present data so that redo can come back to it.
    if (m_current->data.isNull())
        saveInto(*m_current);
    m_current = earlier;
    restoreFrom(*m_current);
    --m_position;
    m_notRestoring = true;
}

void OvMirrorRetreat::redo()
{
    if (!m_current->next)
        return;

    m_notRestoring = false;
    m_current = m_current->next;
    restoreFrom(*m_current);
    ++m_position;
    m_notRestoring = true;
}

bool OvMirrorRetreat::isAtOldest() const
{
    return m_current->prev.expired();
}

bool OvMirrorRetreat::isAtNewest() const
{
    return !m_current->next;
}

void OvMirrorRetreat::saveInto(State &state)
{
    // An empty but non-null array marks the snapshot as taken even when the
    // editor writes nothing.
    state.data = QByteArray("");
    if (!m_saveHandler) {
        qCWarning(lcOrvane) << "OvMirrorRetreat: snapshot taken without a save handler";
        return;
    }
    QDataStream out(&state.data, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_12);
    m_saveHandler(out);
}

void OvMirrorRetreat::restoreFrom(const State &state)
{
    if (!m_restoreHandler) {
        qCWarning(lcOrvane) << "OvMirrorRetreat: undo or redo without a restore handler";
        return;
    }
    QByteArray bytes = state.data;
    QDataStream in(&bytes, QIODevice::ReadOnly);
    in.setVersion(QDataStream::Qt_5_12);
    m_restoreHandler(in);
}
