// What the media tile shows of its item: the bar's parts by media kind,
// the type icon, name and duration, the state colours, the pre-plan number
// badge, the KV mark, the loading animation and the name line's scrolling.
#include "ui/medialibrary/OvMediaPlayerWidget.h"

#include "ui/medialibrary/MiniAVPlayerWidget.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/E_MediaType.h"
#include "media/OvEntranceMeidaItem.h"
#include "media/OvImageMediaItem.h"
#include "media/OvMediaItemBase.h"
#include "shell/OvShellHelpers.h"

#include "ovconfig/OvConfiger.h"
#include "picturecache/OvPictureCache.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMovie>
#include <QTimer>

#include <utility>

namespace {

using Bar = OvMediaTileBar;

const QColor redText(Qt::red);
const QColor whiteText(Qt::white);
const QColor optimisedText(0x8b, 0xef, 0xdb);

// Kinds with an editor of their own (subtitle, debug tool, digital clock,
// count-down, table, weather, analogue clock, count-up, lottery, word art,
// LED cabinet pattern).
constexpr int editableKinds = 0x297C0A10;
constexpr int officeKinds = 0xE040;
constexpr int timedKinds = 0x10000003;

} // namespace
int OvMediaPlayerWidget::maskOf(OvMediaItemBase *item) const
{
    const int type = item->mediaType();
    if (type & MT_PrePlan) {
        const int createType = static_cast<OvPrePlanMediaItem *>(item)->createType();
        return NameBit | ((createType & 0x3) ? KvBit : 0);
    }
    int mask = NameBit;
    if (type & officeKinds)
        mask |= PrevPageBit | NextPageBit;
    if (type & editableKinds)
        mask |= EditBit;
    if (type & timedKinds)
        mask |= DurationBit;
    if (type & MT_Program)
        mask |= 0x40F;
    if (!(type & (MT_Entrance | MT_Effect)))
        mask |= DeleteBit;
    if (type & MT_Video)
        mask |= 0x0E;
    return mask;
}

void OvMediaPlayerWidget::updateFromItem()
{
    OvMediaItemBase *item = mediaItem();
    if (!item)
        return;
    m_mask = maskOf(item);
    const int type = item->mediaType();
    if ((type & MT_PrePlan) && !m_loadingMovie)
        m_loadingMovie = new QMovie(picture("icon_load.gif"));
    setControlsVisible(m_mask);
    explainIdleControls(type);
    showTypeIcon(item);
    showName(item->shownName());
    if (type & (MT_Video | MT_Audio | MT_PlayList))
        showDuration(item);
    refreshStateColours();
    if (type == MT_Picture && item->sourceState() == SS_Present) {
        auto *picture = qobject_cast<OvImageMediaItem *>(item);
        if (picture && picture->pictureOptEnabled())
            setPartStyle(Bar::Name, optimisedText);
        else
            setPartStyle(Bar::Name, item->initState() == IS_Failed ? redText : whiteText);
    }
    fitInfoRow();
    update();
}

void OvMediaPlayerWidget::explainIdleControls(int type)
{
    // A program's tile has no preview player and pushing is not built: its
    // controls say so instead of doing nothing.
    const bool program = type & MT_Program;
    const QString noPreview = program ? tr("节目不能在缩略图中预览") : QString();
    for (Bar::Part control : {Bar::Play, Bar::Stop, Bar::Progress}) {
        m_bar[control].enabled = !program;
        m_bar[control].toolTip = noPreview;
    }
}

void OvMediaPlayerWidget::showTypeIcon(OvMediaItemBase *item)
{
    int effective = item->mediaType();
    if (auto *entrance = qobject_cast<OvEntranceMeidaItem *>(item))
        effective = entrance->ei().targetType;
    if (item->mediaType() & MT_Browser)
        m_bar[Bar::Type].picture = item->icon();
    else if (effective != MT_PrePlan)
        m_bar[Bar::Type].picture = OvPictureCache::pixmap(item->iconPath());
}

void OvMediaPlayerWidget::showDuration(OvMediaItemBase *item)
{
    const qint64 duration = item->record()->duration;
    m_bar[Bar::Duration].text = formatDuration(duration);
    m_bar.duration = duration;
    if (duration == 0)
        m_bar.position = 0;
}

void OvMediaPlayerWidget::setControlsVisible(int mask)
{
    OvMediaItemBase *item = mediaItem();
    const bool effect = item && (item->mediaType() & MT_Effect);
    setPart(Bar::Play, mask & PlayBit);
    setPart(Bar::Stop, (mask & StopBit) && !m_compact);
    setPart(Bar::Progress, (mask & ProgressBit) && !m_compact);
    setPart(Bar::Volume, false);
    setPart(Bar::Type, (mask & NameBit) && !effect);
    setPart(Bar::Name, mask & NameBit);
    setPart(Bar::Duration, mask & DurationBit);
    setPart(Bar::Delete, mask & DeleteBit);
    setPart(Bar::Edit, mask & EditBit);
    setPart(Bar::PrevPage, mask & PrevPageBit);
    setPart(Bar::NextPage, mask & NextPageBit);
    setPart(Bar::PrePlanPlay, false);
    setPart(Bar::ProgPush, mask & ProgPushBit);
    setPart(Bar::ProgPushLabel, mask & ProgPushBit);
    setPart(Bar::LoadingState, mask & LoadingStateBit);
    setPart(Bar::Kv, mask & KvBit);
    setPart(Bar::Insert, mask & InsertBit);
    fitInfoRow();
    update();
}

void OvMediaPlayerWidget::setCompactMode(bool compact)
{
    m_compact = compact;
    setControlsVisible(m_mask);
}

bool OvMediaPlayerWidget::isInError(OvMediaItemBase *item) const
{
    const auto broken = [](const OvMediaItemBase *media) {
        return media->sourceState() == SS_Missing || media->initState() == IS_Failed;
    };
    auto *prePlan = qobject_cast<OvPrePlanMediaItem *>(item);
    if (!prePlan)
        return broken(item);
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    for (const auto &file : prePlan->programFiles()) {
        OvMediaItemBase *media = library ? library->itemById(file->resourceid) : nullptr;
        if (media && broken(media))
            return true;
    }
    return false;
}

void OvMediaPlayerWidget::refreshStateColours()
{
    OvMediaItemBase *item = mediaItem();
    if (!item)
        return;
    const bool error = isInError(item);
    setPartStyle(Bar::Name, error ? redText : whiteText);
    setPartStyle(Bar::Duration, error ? redText : whiteText);
    showDuration(item);
    auto *picture = qobject_cast<OvImageMediaItem *>(item);
    if (!error && item->mediaType() == MT_Picture && picture && picture->pictureOptEnabled())
        setPartStyle(Bar::Name, optimisedText);
    updateDeleteState(item);
    update();
    if (m_preview)
        m_preview->update();
}

void OvMediaPlayerWidget::updateDeleteState(OvMediaItemBase *item)
{
    // An item still opening cannot be deleted; the button says so rather
    // than doing nothing.
    const bool initialising = item->initState() == IS_Initialising;
    m_bar[Bar::Delete].enabled = !initialising;
    m_bar[Bar::Delete].toolTip = initialising ? tr("素材正在加载，加载完成后才能删除") : QString();
}

void OvMediaPlayerWidget::onPictureOptChange(bool on)
{
    OvMediaItemBase *item = mediaItem();
    if (!item)
        return;
    if (on)
        setPartStyle(Bar::Name, optimisedText);
    else if (item->sourceState() == SS_Present)
        setPartStyle(Bar::Name, item->initState() == IS_Failed ? redText : whiteText);
}

void OvMediaPlayerWidget::onItemThumbChanged()
{
    // While binding, the whole item is read right after.
    if (m_binding)
        return;
    refreshStateColours();
    update();
    if (m_preview)
        m_preview->update();
}

void OvMediaPlayerWidget::onMediaStateChanged()
{
    refreshStateColours();
}

void OvMediaPlayerWidget::setPrePlanNumber(int number)
{
    m_prePlanNumber = number;
    auto *prePlan = qobject_cast<OvPrePlanMediaItem *>(mediaItem());
    if (!prePlan)
        return;
    const bool numbers = OvConfiger::instance()->getConfigBool(QStringLiteral("PreplanIDShow"));
    const bool loaded = prePlan->cacheState() == 3;
    const bool used = prePlan->isUsed() && prePlan->createType() == PPCT_PrePlan;
    const QString state = loaded ? QStringLiteral("load") : used ? QStringLiteral("over") : QStringLiteral("nor");
    QString picture;
    int width = 8;
    if (numbers) {
        const char *digits = number < 10 ? "one" : number < 100 ? "two" : "three";
        width = number < 10 ? 23 : number < 100 ? 31 : 40;
        picture = state + QLatin1String(digits);
    } else {
        picture = (state == QLatin1String("nor") ? QStringLiteral("normal") : state) + QStringLiteral("_nonum");
    }
    Bar::PartState &badge = m_bar[Bar::Type];
    m_bar.setBadge(true);
    badge.pictureSource = QStringLiteral(":/mediaitem/Resources/mediaItem/bg_%1.png").arg(picture);
    badge.picture = OvPictureCache::pixmap(badge.pictureSource);
    badge.colour = loaded ? QColor(6, 82, 62) : QColor(238, 238, 238);
    badge.minimumWidth = width;
    badge.text = numbers ? QString::number(number) : QString();
    placeParts();
    update(m_bar.barRect());
}

void OvMediaPlayerWidget::updateKvShortCut()
{
    auto *prePlan = qobject_cast<OvPrePlanMediaItem *>(mediaItem());
    if (!prePlan)
        return;
    static const char *const marks[] = {"icon_redzhukv.png", "icon_greenzhukv.png", "icon_yellowzhukv.png"};
    const int key = prePlan->kvShortcut();
    m_bar[Bar::Kv].picture = key >= 0 && key < 3
        ? OvPictureCache::pixmap(QStringLiteral(":/control/Resources/control/") + QLatin1String(marks[key]))
        : QPixmap();
    update(m_bar[Bar::Kv].rect);
}

void OvMediaPlayerWidget::onLoadingStateChanged(int state)
{
    // Only the animation needs the preview's widget; it is made for it.
    QLabel *label = m_preview || state == 2 ? preview()->loadingLabel() : nullptr;
    switch (state) {
    case 2:
        label->show();
        if (m_loadingMovie) {
            label->setMovie(m_loadingMovie);
            m_loadingMovie->start();
        }
        break;
    case 3:
        if (label)
            label->hide();
        if (m_loadingMovie)
            m_loadingMovie->stop();
        m_bar[Bar::LoadingState].picture = OvPictureCache::pixmap(picture("icon_loadsuc.png"));
        break;
    case 0: case 1: case 4:
        if (m_loadingMovie)
            m_loadingMovie->stop();
        if (label)
            label->hide();
        break;
    default:
        break;
    }
    setPrePlanNumber(m_prePlanNumber);
}

void OvMediaPlayerWidget::onPreplanStateChange()
{
    if (m_preview)
        m_preview->update();
    update(m_bar.previewRect());
    auto *prePlan = qobject_cast<OvPrePlanMediaItem *>(mediaItem());
    if (!prePlan)
        return;
    const bool scrolling = (prePlan->usingFlags() & 0x3) != 0;
    if (scrolling == m_bar.scrolling)
        return;
    m_bar.scrolling = scrolling;
    m_bar.scrollOffset = 0;
    if (scrolling) {
        if (!m_nameTimer) {
            m_nameTimer = new QTimer(this);
            connect(m_nameTimer, &QTimer::timeout, this, &OvMediaPlayerWidget::stepName);
        }
        m_nameTimer->start(nameStepMs);
    } else if (m_nameTimer) {
        m_nameTimer->stop();
    }
    update(m_bar[Bar::Name].rect);
}

void OvMediaPlayerWidget::stepName()
{
    update(m_bar[Bar::Name].rect);
    if (++m_bar.scrollOffset > m_bar[Bar::Name].text.size())
        m_bar.scrollOffset = 0;
}

void OvMediaPlayerWidget::fitInfoRow()
{
    // On a narrow tile the duration gives way to the name, which keeps room
    // for a few characters; the name's tool tip then tells the duration.
    OvMediaItemBase *item = mediaItem();
    const QString name = item ? item->shownName() : m_bar[Bar::Name].toolTip;
    if (!(m_mask & DurationBit) || !item) {
        placeParts();
        return;
    }
    setPart(Bar::Duration, true);
    placeParts();
    int fixed = 8 + 9, shown = 0;
    for (int part = Bar::Type; part <= Bar::Kv; ++part)
        if (part != Bar::Name && part != Bar::Duration && m_bar[Bar::Part(part)].visible) {
            fixed += m_bar[Bar::Part(part)].rect.width();
            ++shown;
        }
    constexpr int durationWidth = 60;
    const int withDuration = m_bar.infoRowWidth() - fixed - durationWidth - (shown + 1) * m_bar.rowSpacing();
    const bool fits = withDuration >= 3 * fontMetrics().averageCharWidth();
    setPart(Bar::Duration, fits);
    m_bar[Bar::Name].toolTip = fits ? name : name + QLatin1Char(' ') + m_bar[Bar::Duration].text;
    placeParts();
}
