#include "media/OvCoreSingleCoreMediaItemBase.h"

#include "media/OvMediaLog.h"
#include "media/OvMediaManager.h"

#include "interfaces/IOrvaneFile.h"
#include "invoker/InvokerHelper.h"

#include <QPointer>

OvCoreSingleCoreMediaItemBase::OvCoreSingleCoreMediaItemBase(int type, const QString &id, const QString &name)
    : OvCoreFileMediaItemBase(type, id, name)
{
    record()->duration = liveDurationMs;
    PointRect firstValue = placement();
    firstValue.pt[0].x = 1.0;
    setPlacement(firstValue);
    setCoreReleasedHandler([this](IOrvaneRenderObject *core) {
        if (pausesOnRelease(mediaType()))
            if (auto *media = dynamic_cast<IOrvaneMedia *>(core))
                media->Pause(0);
        deleteCoreMedia(core);
    });
}

OvCoreSingleCoreMediaItemBase::~OvCoreSingleCoreMediaItemBase() = default;

bool OvCoreSingleCoreMediaItemBase::pausesOnRelease(int type)
{
    return type == MT_Capture || type == MT_Http || type == MT_Ndi;
}

bool OvCoreSingleCoreMediaItemBase::initialize()
{
    const int type = mediaType();
    if (type == MT_Capture || type == MT_Ndi || type == MT_Spout) {
        const bool alwaysOpen = record()->bAlwaysOpen;
        QPointer<OvCoreSingleCoreMediaItemBase> self(this);
        InvokerHelper::instance()->invokeAction([self, alwaysOpen] {
            if (self)
                self->setAlwaysOpen(alwaysOpen);
        });
    }
    setInitState(IS_Ready);
    return true;
}

IOrvaneRenderObject *OvCoreSingleCoreMediaItemBase::createCoreFor(OvCoreMediaUser *user, int previewMode)
{
    // A take of nobody could never be given back.
    if (!user)
        return nullptr;
    IOrvaneRenderObject *core = firstCore();
    if (core) {
        if (auto *file = dynamic_cast<IOrvaneFile *>(core))
            applyPreview(file, previewMode);
        openCore(core);
        addTake(core, user);
    } else {
        core = createCoreMedia(previewMode);
        if (core) {
            addTake(core, user);
            OvMediaManager::instance()->registerCore(core, this);
        }
    }
    runCoreCreatedHandler(core);
    return core;
}

bool OvCoreSingleCoreMediaItemBase::hasCores() const
{
    const OvCoreMediaUser *self = this;
    for (IOrvaneRenderObject *core : cores())
        for (OvCoreMediaUser *user : usersOfCore(core))
            if (!m_alwaysOpen || user != self)
                return true;
    return false;
}

QPixmap OvCoreSingleCoreMediaItemBase::thumbnail() const
{
    return m_alwaysOpen ? m_alwaysOpenThumbnail : OvCoreFileMediaItemBase::thumbnail();
}

void OvCoreSingleCoreMediaItemBase::setAlwaysOpen(bool on)
{
    if (on == m_alwaysOpen)
        return;
    m_alwaysOpen = on;
    if (!on) {
        const QList<IOrvaneRenderObject *> own = OvCoreMediaUser::heldCores(this);
        if (!own.isEmpty())
            OvCoreMediaUser::releaseCore(this, own.first());
    } else if (!hasCores()) {
        if (!OvCoreMediaUser::createCore(this, 0))
            qCWarning(lcMedia, "%s could not be kept open: no core object", qPrintable(name()));
    }
    if (auto *file = dynamic_cast<IOrvaneFile *>(firstCore()))
        file->SetKeepOpen(on ? 1 : 0);
}
