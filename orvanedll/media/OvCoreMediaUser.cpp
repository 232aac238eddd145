#include "media/OvCoreMediaUser.h"

#include "media/OvCoreMediaCreator.h"

#include <mutex>
#include <utility>

OvCoreMediaUser::OvCoreMediaUser() = default;

OvCoreMediaUser::~OvCoreMediaUser() = default;

IOrvaneRenderObject *OvCoreMediaUser::takeCore(OvCoreMediaCreator *creator, IOrvaneRenderObject *core,
                                                int previewMode)
{
    if (!creator)
        return nullptr;
    IOrvaneRenderObject *taken = creator->shareCore(this, core, previewMode);
    if (taken) {
        std::lock_guard<std::recursive_mutex> lock(m_coresMutex);
        m_heldCores[creator].append(taken);
    }
    return taken;
}

IOrvaneRenderObject *OvCoreMediaUser::createCore(OvCoreMediaCreator *creator, int previewMode)
{
    if (!creator)
        return nullptr;
    IOrvaneRenderObject *made = creator->createCoreFor(this, previewMode);
    if (made) {
        std::lock_guard<std::recursive_mutex> lock(m_coresMutex);
        m_heldCores[creator].append(made);
    }
    return made;
}

void OvCoreMediaUser::attach(OvCoreMediaCreator *creator)
{
    std::lock_guard<std::recursive_mutex> lock(m_creatorsMutex);
    if (!creator || m_followed.contains(creator))
        return;
    creator->addUser(this);
    m_followed.append(creator);
}

bool OvCoreMediaUser::releaseCore(OvCoreMediaCreator *creator, IOrvaneRenderObject *core)
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_coresMutex);
        const auto found = m_heldCores.find(creator);
        if (found == m_heldCores.end())
            return true;
        found->removeOne(core);
        if (found->isEmpty())
            m_heldCores.erase(found);
        // Entered while the creator is still listed here: its destruction
        // (forgetCreator takes this mutex) then waits for the call.
        creator->enterUserRelease();
    }
    // Without the mutex: the creator waits for a telling's call to this user
    // in progress on another thread, and that call may lock it.
    creator->releaseCore(this, core);
    creator->leaveUserRelease();
    return true;
}

bool OvCoreMediaUser::detach(OvCoreMediaCreator *creator)
{
    bool followed = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_creatorsMutex);
        followed = m_followed.removeOne(creator);
        if (followed)
            creator->enterUserRelease();
    }
    // Without the mutex: removeUser waits for a telling in progress, which
    // may call into this user.
    if (followed) {
        creator->removeUser(this);
        creator->leaveUserRelease();
    }
    return true;
}

bool OvCoreMediaUser::releaseAll()
{
    QMap<OvCoreMediaCreator *, QList<IOrvaneRenderObject *>> held;
    {
        std::lock_guard<std::recursive_mutex> lock(m_coresMutex);
        held.swap(m_heldCores);
        for (auto it = held.cbegin(); it != held.cend(); ++it)
            it.key()->enterUserRelease();
    }
    // Without the mutex, as in releaseCore.
    for (auto it = held.cbegin(); it != held.cend(); ++it) {
        for (IOrvaneRenderObject *core : it.value())
            it.key()->releaseCore(this, core);
        it.key()->leaveUserRelease();
    }
    QList<OvCoreMediaCreator *> followed;
    {
        std::lock_guard<std::recursive_mutex> lock(m_creatorsMutex);
        followed.swap(m_followed);
        for (OvCoreMediaCreator *creator : std::as_const(followed))
            creator->enterUserRelease();
    }
    for (OvCoreMediaCreator *creator : std::as_const(followed)) {
        creator->removeUser(this);
        creator->leaveUserRelease();
    }
    return true;
}

void OvCoreMediaUser::forgetCreator(OvCoreMediaCreator *creator)
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_coresMutex);
        m_heldCores.remove(creator);
    }
    std::lock_guard<std::recursive_mutex> lock(m_creatorsMutex);
    m_followed.removeAll(creator);
}

bool OvCoreMediaUser::holds(OvCoreMediaCreator *creator) const
{
    std::lock_guard<std::recursive_mutex> lock(m_coresMutex);
    return m_heldCores.contains(creator);
}

void OvCoreMediaUser::notify(IOrvaneRenderObject *, int &) {}

void OvCoreMediaUser::onInitStateChanged(OvCoreMediaCreator *, int &) {}

void OvCoreMediaUser::onSourceStateChanged(OvCoreMediaCreator *, int &) {}

QList<IOrvaneRenderObject *> OvCoreMediaUser::heldCores(OvCoreMediaCreator *creator) const
{
    std::lock_guard<std::recursive_mutex> lock(m_coresMutex);
    return m_heldCores.value(creator);
}

QList<OvCoreMediaCreator *> OvCoreMediaUser::followedCreators() const
{
    std::lock_guard<std::recursive_mutex> lock(m_creatorsMutex);
    return m_followed;
}
