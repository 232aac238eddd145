#include "media/OvCoreMediaUser.h"

#include "media/OvCoreMediaCreator.h"

#include <algorithm>
#include <functional>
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
        m_takes.push_back({creator, taken});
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
        m_takes.push_back({creator, made});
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
        if (!holdsLocked(creator))
            return true;
        const auto found = std::find_if(m_takes.begin(), m_takes.end(), [creator, core](const Take &take) {
            return take.creator == creator && take.core == core;
        });
        if (found != m_takes.end())
            m_takes.erase(found);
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
    std::vector<Take> held;
    {
        std::lock_guard<std::recursive_mutex> lock(m_coresMutex);
        held.swap(m_takes);
        // Creator by creator, each one's takes in the order taken.
        std::stable_sort(held.begin(), held.end(), [](const Take &a, const Take &b) {
            return std::less<const OvCoreMediaCreator *>()(a.creator, b.creator);
        });
        for (size_t i = 0; i < held.size(); ++i) {
            if (i == 0 || held[i].creator != held[i - 1].creator)
                held[i].creator->enterUserRelease();
        }
    }
    // Without the mutex, as in releaseCore.
    for (size_t i = 0; i < held.size(); ++i) {
        held[i].creator->releaseCore(this, held[i].core);
        if (i + 1 == held.size() || held[i + 1].creator != held[i].creator)
            held[i].creator->leaveUserRelease();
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
        m_takes.erase(std::remove_if(m_takes.begin(), m_takes.end(),
                                     [creator](const Take &take) { return take.creator == creator; }),
                      m_takes.end());
    }
    std::lock_guard<std::recursive_mutex> lock(m_creatorsMutex);
    m_followed.removeAll(creator);
}

bool OvCoreMediaUser::holds(OvCoreMediaCreator *creator) const
{
    std::lock_guard<std::recursive_mutex> lock(m_coresMutex);
    return holdsLocked(creator);
}

bool OvCoreMediaUser::holdsLocked(const OvCoreMediaCreator *creator) const
{
    return std::any_of(m_takes.begin(), m_takes.end(), [creator](const Take &take) { return take.creator == creator; });
}

void OvCoreMediaUser::notify(IOrvaneRenderObject *, int &) {}

void OvCoreMediaUser::onInitStateChanged(OvCoreMediaCreator *, int &) {}

void OvCoreMediaUser::onSourceStateChanged(OvCoreMediaCreator *, int &) {}

QList<IOrvaneRenderObject *> OvCoreMediaUser::heldCores(OvCoreMediaCreator *creator) const
{
    std::lock_guard<std::recursive_mutex> lock(m_coresMutex);
    QList<IOrvaneRenderObject *> cores;
    for (const Take &take : m_takes) {
        if (take.creator == creator)
            cores.append(take.core);
    }
    return cores;
}

QList<OvCoreMediaCreator *> OvCoreMediaUser::followedCreators() const
{
    std::lock_guard<std::recursive_mutex> lock(m_creatorsMutex);
    return m_followed;
}
