// The draw's pictures: one core object per display mode, the channel that
// draws each mode's picture on the core's requests, and the size update
// that makes a channel follow the size its program files are shown at.
#include "media/OvLotteryDisplayUser.h"
#include "media/OvLotteryMediaItem.h"

#include "media/OvMediaManager.h"

#include "invoker/InvokerHelper.h"

IOrvaneRenderObject *OvLotteryMediaItem::createCoreFor(OvCoreMediaUser *user, int previewMode)
{
    auto *display = dynamic_cast<OvLotteryDisplayUser *>(user);
    if (!display)
        return nullptr;
    const int mode = qBound(0, display->lotteryDisplayMode(), channelCount - 1);
    IOrvaneRenderObject *core = coreOfMode(mode);
    if (!core) {
        core = createCoreMedia(previewMode);
        if (!core)
            return nullptr;
        {
            QMutexLocker lock(&m_coresLock);
            m_modeCores.insert(mode, core);
        }
        addTake(core, user);
        OvMediaManager::instance()->registerCore(core, this);
    } else {
        addTake(core, user);
    }
    runCoreCreatedHandler(core);
    return core;
}

IOrvaneRenderObject *OvLotteryMediaItem::coreOfMode(int mode) const
{
    QMutexLocker lock(&m_coresLock);
    return m_modeCores.value(mode);
}

int OvLotteryMediaItem::modeOfCore(IOrvaneRenderObject *core) const
{
    QMutexLocker lock(&m_coresLock);
    for (auto it = m_modeCores.constBegin(); it != m_modeCores.constEnd(); ++it)
        if (it.value() == core)
            return it.key();
    return 0;
}

void OvLotteryMediaItem::forgetCore(IOrvaneRenderObject *core)
{
    QMutexLocker lock(&m_coresLock);
    for (auto it = m_modeCores.begin(); it != m_modeCores.end();) {
        if (it.value() == core)
            it = m_modeCores.erase(it);
        else
            ++it;
    }
}

QSize OvLotteryMediaItem::channelSize(int channel) const
{
    QMutexLocker lock(&m_mutex);
    return m_channels.at(qBound(0, channel, channelCount - 1)).size;
}

void OvLotteryMediaItem::setChannelRenderer(int channel, Renderer renderer)
{
    QMutexLocker lock(&m_mutex);
    m_channels.at(qBound(0, channel, channelCount - 1)).renderer = std::move(renderer);
}

QImage OvLotteryMediaItem::currentImage(IOrvaneRenderObject *core, bool)
{
    const int mode = modeOfCore(core);
    if (core)
        queueSizeUpdate(core, mode);
    return drawChannel(mode);
}

QImage OvLotteryMediaItem::drawChannel(int mode)
{
    QMutexLocker lock(&m_mutex);
    Channel &channel = m_channels.at(qBound(0, mode, channelCount - 1));
    // The other picture of the pair: the one handed out last stays as it is
    // until its core asks again.
    QImage &picture = channel.pictures[channel.next];
    if (picture.size() != channel.size || picture.format() != channel.format)
        picture = QImage(channel.size, channel.format);
    if (picture.isNull())
        return QImage();
    if (channel.renderer)
        channel.renderer(picture);
    else
        picture.fill(Qt::transparent);
    channel.next ^= 1;
    return picture;
}

void OvLotteryMediaItem::queueSizeUpdate(IOrvaneRenderObject *core, int mode)
{
    const QPointer<OvLotteryMediaItem> self(this);
    InvokerHelper::instance()->uniqueExecuteAction(core, [self, core, mode] {
        if (self)
            self->applySizeUpdate(core, mode);
    });
}

void OvLotteryMediaItem::applySizeUpdate(IOrvaneRenderObject *core, int mode)
{
    const QList<OvCoreMediaUser *> users = usersOfCore(core);
    if (users.isEmpty())
        return;
    auto *first = dynamic_cast<OvLotteryDisplayUser *>(users.first());
    const QSize size = first ? first->lotteryShownSize() : QSize();
    if (!size.isValid() || size.isEmpty())
        return;
    for (OvCoreMediaUser *user : users)
        if (auto *display = dynamic_cast<OvLotteryDisplayUser *>(user))
            display->showLotteryPictureOf(size);
    setChannelSize(mode, size);
}

void OvLotteryMediaItem::setChannelSize(int channel, QSize size)
{
    bool changed = false;
    {
        QMutexLocker lock(&m_mutex);
        QSize &now = m_channels.at(qBound(0, channel, channelCount - 1)).size;
        changed = now != size;
        now = size;
    }
    if (!changed)
        return;
    // The result regions look again whether their blocks fit.
    if (channel == 1)
        m_machine.postEvent(Event::make<LotteryFinishOnceEvent>(1));
    else if (channel == 2)
        m_machine.postEvent(Event::make<LotteryFinishOnceEvent2>(1));
}
