// A render rectangle's life and geometry.
#include "stage/OvRenderRectBase.h"

#include "stage/OvAbstractRenderObject.h"
#include "stage/OvCutEffector.h"
#include "stage/OvFadeInOutEffector.h"
#include "stage/OvIdentityManager.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectFrame.h"

#include "media/OvRenderRectOwner.h"
#include "media/OvVideoPlayerLoader.h"
#include "media/OvWideText.h"

#include "interfaces/IOrvaneFrame.h"
#include "interfaces/IOrvaneFile.h"
#include "interfaces/IOrvaneRenderItem.h"
#include "interfaces/IOrvaneRenderTarget.h"
#include "interfaces/IVideoPlayerCOM.h"
#include "msgbus/OvMsgEngine.h"
#include "shell/OvShellHelpers.h"

#include <cmath>
#include <string>

OvRenderRectBase::OvRenderRectBase(const st_RenderRectInfo &info)
{
    if (OvIdentityManager *ids = Instance<OvIdentityManager>::instance())
        m_id = ids->nextId(OvIdentityManager::RenderRect);

    m_info = info;
    m_info.renderItem = nullptr;
    m_info.playProperty = PLAY_PROPERTY{};
    m_info.locked = false;
    if (m_info.sourceKind != st_RenderRectInfo::SourceFile) {
        float width = 0, height = 0;
        OvPointRectGeometry::sideLengths(m_info.srcRect, width, height);
        m_info.sourceWidth = int(width);
        m_info.sourceHeight = int(height);
    }

    IVideoPlayerCOM *core = OvVideoPlayerLoader::instance()->player();
    IOrvaneRenderItem *item = nullptr;
    if (core && SUCCEEDED(core->CreateRenderItem(&item)) && item) {
        m_info.renderItem = item;
        item->SetVisible(m_info.visible);
        item->SetSource(m_info.source, &m_info.srcRect, targetObject(), &m_info.dstRect);
        item->SetHdrToSdr(m_info.hdrToSdr);
        if (m_info.destination)
            m_info.destination->notifyRectAttached(this);
    }
    if (m_info.owner)
        m_info.owner->addRenderRect(this);
}

OvRenderRectBase::~OvRenderRectBase()
{
    OvSafeObject::invalidate(this);
    destroyFrames();
    for (OvRenderRectBase *follower : m_mirrors.keys())
        removeMirroring(follower);
    if (m_mirrorSource)
        m_mirrorSource->removeMirroring(this);
    // An effector a switch still holds must not reach back.
    std::lock_guard<std::mutex> lock(m_effectorsLock);
    for (const auto &effector : m_effectors) {
        if (effector)
            effector->detachRect();
    }
}

IOrvaneRenderObject *OvRenderRectBase::targetObject() const
{
    return m_info.destination ? m_info.destination->renderObject() : nullptr;
}

void OvRenderRectBase::setName(const QString &name)
{
    m_name = name;
    if (!m_info.renderItem)
        return;
    // A layout names hundreds of views at once.
    m_info.renderItem->SetName(OvWideText(name).c_str());
}

void OvRenderRectBase::notify(int message)
{
    if (m_silence)
        return;
    // The payload is the rectangle itself; receivers check it is still
    // registered before use.
    OvMsgEngine::instance()->sendPointer(this, message, std::shared_ptr<void>(this, [](void *) {}), true);
}

void OvRenderRectBase::sizeOfSrc(float &width, float &height)
{
    OvPointRectGeometry::sideLengths(srcRect(), width, height);
}

void OvRenderRectBase::sizeOfDst(float &width, float &height)
{
    OvPointRectGeometry::sideLengths(dstRect(), width, height);
}

PointRect OvRenderRectBase::minRect()
{
    return OvPointRectGeometry::boundingPointRect({m_info.dstRect});
}

void OvRenderRectBase::rotate(float angle, bool notifyChange)
{
    const float whole = angle < 1 ? 0.0f : std::trunc(angle);
    OvPointRectGeometry::rotateAroundCenter(dstRect(), m_info.angle, whole);
    m_info.angle = whole;
    update(notifyChange);
}

void OvRenderRectBase::resetSize(float width, float height)
{
    PointRect &rect = m_info.dstRect;
    const DPOINT centre = OvPointRectGeometry::center(rect);
    rect = OvPointRectGeometry::rectAt(centre.x - width / 2.0, centre.y - height / 2.0, width, height);
    const QPointF pivot(centre.x, centre.y);
    for (int corner : {OvPointRectGeometry::TopLeft, OvPointRectGeometry::TopRight, OvPointRectGeometry::BottomLeft,
                       OvPointRectGeometry::BottomRight})
        rect.pt[corner] = OvPointRectGeometry::fromQPointF(
            rotatePoint(OvPointRectGeometry::toQPointF(rect.pt[corner]), pivot, m_info.angle));
    update(true);
}

void OvRenderRectBase::clipRenderRectWithStretch(float top, float bottom, float left, float right, float width,
                                                 float height)
{
    if (top == 0 && bottom == 0 && left == 0 && right == 0) {
        m_info.srcRect = PointRect{};
    } else {
        // Each pair of margins leaves at least nothing of the source.
        const auto clamp = [](float &first, float &second, float side) {
            side = std::max(side, 0.0f);
            first = std::clamp(first, 0.0f, side);
            second = std::clamp(second, 0.0f, side - first);
        };
        clamp(left, right, width);
        clamp(top, bottom, height);
        m_info.srcRect = PointRect{{{left, top}, {width - right, top}, {left, height - bottom},
                                    {width - right, height - bottom}}};
    }
    update(true);
}

void OvRenderRectBase::update(bool notifyChange)
{
    if (m_info.renderItem)
        m_info.renderItem->SetSource(m_info.source, &m_info.srcRect, targetObject(), &m_info.dstRect);
    placeSubFrames();
    updateGrid();
    updateBindedWidget(0xEFFF);
    if (notifyChange) {
        notify(MsgGeometryChanged);
        mirror();
    }
}

void OvRenderRectBase::addMirroring(OvRenderRectBase *follower, quint64 flags)
{
    if (!follower || follower == this)
        return;
    for (OvRenderRectBase *ancestor = m_mirrorSource; ancestor; ancestor = ancestor->m_mirrorSource) {
        if (ancestor == follower)
            return;
    }
    if (follower->m_mirrorSource && follower->m_mirrorSource != this)
        follower->m_mirrorSource->removeMirroring(follower);
    follower->m_mirrorSource = this;
    m_mirrors.insert(follower, flags);
}

void OvRenderRectBase::removeMirroring(OvRenderRectBase *follower)
{
    if (!follower || !m_mirrors.remove(follower))
        return;
    follower->m_mirrorSource = nullptr;
}

void OvRenderRectBase::mirror()
{
    // Cycles are refused when mirrors are added; the bound also keeps a
    // very long chain from exhausting the stack.
    static thread_local int depth = 0;
    if (depth >= maxMirrorDepth)
        return;
    ++depth;
    const QList<OvRenderRectBase *> followers = m_mirrors.keys();
    for (OvRenderRectBase *follower : followers) {
        if (!m_mirrors.contains(follower))
            continue;
        if (m_mirrors.value(follower) & MirrorGeometry) {
            follower->m_info.dstRect = dstRect();
            follower->m_info.angle = m_info.angle;
        }
        follower->update(true);
    }
    --depth;
}

void OvRenderRectBase::setVisible(bool visible, bool apply)
{
    if (visible == m_info.visible)
        return;
    if (apply && m_info.renderItem) {
        m_info.renderItem->SetVisible(visible);
        // The text mask shows and hides with the picture it labels; the
        // border keeps its own visibility.
        if (OvRenderRectFrame *mask = m_subFrames.value(TextMask))
            mask->setVisible(visible, apply);
    }
    if (apply)
        showGridCells(visible);
    m_info.visible = visible;
    notify(MsgVisibilityChanged);
}

void OvRenderRectBase::setLocked(bool locked, bool applyToEdit)
{
    if (locked == m_info.locked)
        return;
    m_info.locked = locked;
    if (applyToEdit)
        setEditEnabled(!locked);
}

void OvRenderRectBase::setSpecialEdit(bool on)
{
    if (on == m_specialEdit)
        return;
    if (!on) {
        m_info.dstRect = OvPointRectGeometry::makeRotatedPointRect(m_info.dstRect.pt[0], 0, float(m_info.sourceWidth),
                                                                   float(m_info.sourceHeight));
        m_info.angle = 0;
        update(false);
    }
    m_specialEdit = on;
    updateBindedWidget(SpecialEdit);
    notify(MsgGeometryChanged);
}

void OvRenderRectBase::setCollisionCondition(std::function<bool(OvRenderRectBase *)> condition)
{
    m_collisionCondition = std::move(condition);
    notify(MsgGeometryChanged);
}

bool OvRenderRectBase::collisionChecked()
{
    return !m_collisionCondition || m_collisionCondition(this);
}

void OvRenderRectBase::destroy()
{
    destroyFrames();
    IVideoPlayerCOM *core = OvVideoPlayerLoader::instance()->player();
    if (m_info.renderItem) {
        if (core)
            core->RemoveRenderItem(m_info.renderItem);
        m_info.renderItem->Release();
        m_info.renderItem = nullptr;
    }
    if (m_autoDeleteSrc)
        releaseSource();
    if (m_autoDeleteDst && m_info.destination) {
        m_info.destination->releaseCore();
        delete m_info.destination;
        m_info.destination = nullptr;
    }
}

void OvRenderRectBase::releaseSource()
{
    IVideoPlayerCOM *core = OvVideoPlayerLoader::instance()->player();
    IOrvaneRenderObject *source = m_info.source;
    if (!source || !core)
        return;
    switch (m_info.sourceKind) {
    case st_RenderRectInfo::SourceFile:
        static_cast<IOrvaneFile *>(source)->Close();
        core->RemoveFile(static_cast<IOrvaneFile *>(source));
        source->Release();
        break;
    case st_RenderRectInfo::SourceCanvasTarget:
        core->RemoveRenderTarget(static_cast<IOrvaneRenderTarget *>(source));
        source->Release();
        break;
    case st_RenderRectInfo::SourceFrame:
        core->RemoveFrame(static_cast<IOrvaneFrame *>(source));
        source->Release();
        break;
    default:
        return; // real textures stay with their window
    }
    m_info.source = nullptr;
}

const std::array<std::shared_ptr<OvRenderEffectorBase>, 2> &OvRenderRectBase::effectors() const
{
    // Asked on the main thread and by the switches' threads alike. A plain
    // lock: a once flag wakes its waiters through the kernel every time.
    std::lock_guard<std::mutex> lock(m_effectorsLock);
    if (!m_effectors.front()) {
        auto *rect = const_cast<OvRenderRectBase *>(this);
        auto fade = std::make_shared<OvFadeInOutEffector>(rect);
        fade->setCurrentAlpha(m_restingAlpha);
        fade->setCurrentVolume(m_restingVolume);
        m_effectors = {std::make_shared<OvCutEffector>(rect), std::move(fade)};
    }
    return m_effectors;
}

std::shared_ptr<OvRenderEffectorBase> OvRenderRectBase::switchEffector(RenderSwitchEffectType type) const
{
    for (const auto &effector : effectors()) {
        if (effector->type() == type)
            return effector;
    }
    return nullptr;
}

QList<std::shared_ptr<OvRenderEffectorBase>> OvRenderRectBase::effectorList() const
{
    const auto &made = effectors();
    return {made.cbegin(), made.cend()};
}

// Kept here until a switch needs the fade, which then starts from them.
void OvRenderRectBase::resetEffectAlpha(float alpha)
{
    std::lock_guard<std::mutex> lock(m_effectorsLock);
    m_restingAlpha = alpha;
    if (m_effectors.back())
        m_effectors.back()->setCurrentAlpha(alpha);
}

void OvRenderRectBase::resetEffectVolume(int volume)
{
    std::lock_guard<std::mutex> lock(m_effectorsLock);
    m_restingVolume = volume;
    if (m_effectors.back())
        m_effectors.back()->setCurrentVolume(volume);
}

void OvRenderRectBase::setSourceSize(int width, int height)
{
    m_info.sourceWidth = width;
    m_info.sourceHeight = height;
}

void OvRenderRectBase::setPlacement(const PointRect &placement)
{
    m_info.srcRect = placement;
    update(false);
}

void OvRenderRectBase::refitToSize(int width, int height)
{
    m_info.dstRect = OvPointRectGeometry::makeRotatedPointRect(m_info.dstRect.pt[0], m_info.angle, float(width),
                                                               float(height));
    update(true);
}

QSize OvRenderRectBase::size() const
{
    float width = 0, height = 0;
    OvPointRectGeometry::sideLengths(m_info.dstRect, width, height);
    return QSize(int(width), int(height));
}
