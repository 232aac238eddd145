// The thumbnails of a media item: the stored picture, the picture shown for
// the item's states, and live thumbnails copied from its first core object.
#include "media/OvMediaItemBase.h"

#include "media/OvThumbnailGetter.h"

#include "interfaces/IOrvaneFile.h"
#include "picturecache/OvPictureCache.h"

#include <QHash>
#include <QImage>
#include <QTimer>

#include <algorithm>

namespace {

const QSize statePictureSize(48, 28);

QPixmap blankStatePicture()
{
    QPixmap blank(statePictureSize);
    blank.fill(Qt::transparent);
    return blank;
}

// The pictures of init states 0, 2, 3 and 4, built once.
const QHash<int, QPixmap> &statePictures()
{
    static const QHash<int, QPixmap> pictures = [] {
        QHash<int, QPixmap> made;
        made.insert(0, blankStatePicture());
        made.insert(IS_Initialising, blankStatePicture());
        made.insert(IS_Failed, QPixmap(QStringLiteral(":/mediaitem/Resources/mediaItem/icon_fail_num.png")));
        made.insert(IS_Ready, QPixmap(QStringLiteral(":/groupnavi/Resources/GroupNavi/icon_morenshiping.png"))
                                  .scaled(statePictureSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        return made;
    }();
    return pictures;
}

} // namespace

void OvMediaItemBase::setThumbnail(const QPixmap &picture, bool notify)
{
    m_thumbnail = picture;
    if (notify)
        emit thumbnailChangedSignal();
}

QPixmap OvMediaItemBase::thumbnail() const
{
    return m_thumbnail;
}

void OvMediaItemBase::requestThumbnail()
{
    OvThumbnailGetter::instance()->request(this, &m_thumbnail);
}

QPixmap OvMediaItemBase::icon() const
{
    return OvPictureCache::pixmap(m_iconPath);
}

QPixmap OvMediaItemBase::displayThumbnail() const
{
    if (sourceState() == SS_Missing)
        return OvPictureCache::pixmap(QStringLiteral(":/mediaitem/Resources/mediaItem/icon_tools_lossfile.png"));
    const int state = initState();
    if (state == IS_Ready) {
        const QPixmap own = thumbnail();
        if (!own.isNull())
            return own;
    }
    return statePictures().value(state);
}

void OvMediaItemBase::setLiveThumbnailSize(int width, int height)
{
    auto *file = dynamic_cast<IOrvaneFile *>(firstCore());
    if (!file || width <= 0 || height <= 0)
        return;
    file->SetRealThumbnailSize(width, height);
    m_liveThumbnailWidth = width;
    m_liveThumbnailHeight = height;
    m_liveThumbnailBuffer.assign(size_t(width) * size_t(height) * 4, 0);
}

void OvMediaItemBase::setLiveThumbnail(bool on, int intervalMs)
{
    auto *file = dynamic_cast<IOrvaneFile *>(firstCore());
    if (!file)
        return;
    if (on && !m_liveThumbnailTimer) {
        m_liveThumbnailTimer = new QTimer(this);
        connect(m_liveThumbnailTimer, &QTimer::timeout, this, &OvMediaItemBase::takeLiveThumbnail);
        const int side = std::max(m_liveThumbnailWidth, 1);
        QPixmap black(side, side);
        black.fill(Qt::black);
        setThumbnail(black, false);
    }
    file->EnableRealThumbnail(on ? 1 : 0);
    if (!m_liveThumbnailTimer)
        return;
    if (on)
        m_liveThumbnailTimer->start(intervalMs);
    else
        m_liveThumbnailTimer->stop();
}

void OvMediaItemBase::takeLiveThumbnail()
{
    auto *file = dynamic_cast<IOrvaneFile *>(firstCore());
    if (!file || m_liveThumbnailBuffer.empty())
        return;
    std::fill(m_liveThumbnailBuffer.begin(), m_liveThumbnailBuffer.end(), uchar(0));
    if (file->GetRealThumbnail(m_liveThumbnailBuffer.data(), int32_t(m_liveThumbnailBuffer.size())) != 0) {
        m_liveThumbnailTimer->stop();
        return;
    }
    const QImage frame(m_liveThumbnailBuffer.data(), m_liveThumbnailWidth, m_liveThumbnailHeight,
                       m_liveThumbnailWidth * 4, QImage::Format_ARGB32_Premultiplied);
    const QPixmap picture = QPixmap::fromImage(frame.copy());
    if (picture.isNull())
        return;
    setThumbnail(picture, m_liveThumbnailNotify);
    for (OvCoreMediaUser *observer : users()) {
        auto *item = dynamic_cast<OvMediaItemBase *>(observer);
        if (item && item->isVisible() && item->liveThumbnailNotify())
            emit item->thumbnailChangedSignal();
    }
}
