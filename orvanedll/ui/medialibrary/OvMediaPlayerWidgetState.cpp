// What the media tile shows of its item: the bar's widgets by media kind,
// the type icon, name and duration, the state colours, the pre-plan number
// badge, the KV mark, the loading animation and the name line's scrolling.
#include "ui/medialibrary/OvMediaPlayerWidget.h"

#include "ui/mainwindow/OvPlayProgressBar.h"
#include "ui/medialibrary/MiniAVPlayerWidget.h"
#include "ui/mainwindow/OvTextTicker.h"
#include "ui/medialibrary/OvMediaPlayerWidgetUi.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/E_MediaType.h"
#include "media/OvEntranceMeidaItem.h"
#include "media/OvImageMediaItem.h"
#include "media/OvMediaItemBase.h"
#include "shell/OvShellHelpers.h"

#include "ovconfig/OvConfiger.h"
#include "picturecache/OvPictureCache.h"
#include "widgets/OvToolButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>

#include <utility>

namespace {

// Setting a style sheet polishes the widget again; only a change is worth it.
void restyle(QWidget *widget, const QString &sheet)
{
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

const QString redText = QStringLiteral("color:red;background:transparent;");
const QString whiteText = QStringLiteral("color:white;background:transparent;");
const QString optimisedText = QStringLiteral("color:#8befdb;background:transparent;");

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
    if (!m_ui)
        return;
    const int type = item->mediaType();
    if ((type & MT_PrePlan) && !m_loadingMovie)
        m_loadingMovie = new QMovie(picture("icon_load.gif"));
    setControlsVisible(m_mask);
    explainIdleControls(type);
    showTypeIcon(item);
    m_ui->label_filename_2->setText(item->name().trimmed());
    m_ui->label_filename_2->setToolTip(item->name());
    if (type & (MT_Video | MT_Audio | MT_PlayList))
        showDuration(item);
    if (type & MT_Effect)
        m_ui->label_filename_2->setAlignment(Qt::AlignCenter);
    refreshStateColours();
    if (type == MT_Picture && item->sourceState() == SS_Present) {
        auto *picture = qobject_cast<OvImageMediaItem *>(item);
        if (picture && picture->pictureOptEnabled()) {
            restyle(m_ui->label_filename_2, optimisedText);
        } else {
            restyle(m_ui->label_filename_2, whiteText);
            if (item->initState() == IS_Failed)
                restyle(m_ui->label_filename_2, redText);
        }
    }
}

void OvMediaPlayerWidget::explainIdleControls(int type)
{
    // A program's tile has no preview player and pushing is not built: its
    // controls say so instead of doing nothing.
    const bool program = type & MT_Program;
    const QString noPreview = program ? tr("节目不能在缩略图中预览") : QString();
    for (QWidget *control : std::initializer_list<QWidget *>{m_ui->btnPlay, m_ui->btnStop, m_ui->progressbar}) {
        control->setEnabled(!program);
        control->setToolTip(noPreview);
    }
}

void OvMediaPlayerWidget::showTypeIcon(OvMediaItemBase *item)
{
    int effective = item->mediaType();
    if (auto *entrance = qobject_cast<OvEntranceMeidaItem *>(item))
        effective = entrance->ei().targetType;
    if (item->mediaType() & MT_Browser)
        m_ui->label_type->setPixmap(item->icon());
    else if (effective != MT_PrePlan)
        m_ui->label_type->setPixmap(OvPictureCache::pixmap(item->iconPath()));
}

void OvMediaPlayerWidget::showDuration(OvMediaItemBase *item)
{
    const qint64 duration = item->record()->duration;
    m_ui->label_duration->setText(formatDuration(duration));
    m_ui->progressbar->setDuration(duration);
}

void OvMediaPlayerWidget::setControlsVisible(int mask)
{
    if (!m_ui)
        return;
    OvMediaItemBase *item = mediaItem();
    const bool effect = item && (item->mediaType() & MT_Effect);
    m_ui->btnPlay->setVisible(mask & PlayBit);
    m_ui->btnStop->setVisible((mask & StopBit) && !m_compact);
    m_ui->progressbar->setVisible((mask & ProgressBit) && !m_compact);
    if (m_ui->btnVolume)
        m_ui->btnVolume->setVisible(false);
    m_ui->label_type->setVisible((mask & NameBit) && !effect);
    m_ui->label_filename_2->setVisible(mask & NameBit);
    m_ui->label_duration->setVisible(mask & DurationBit);
    m_ui->btnDelete->setVisible(mask & DeleteBit);
    if (mask & EditBit)
        ensurePart(OvMediaPlayerWidgetUi::Edit);
    if (m_ui->btnEdit)
        m_ui->btnEdit->setVisible(mask & EditBit);
    if (mask & (PrevPageBit | NextPageBit))
        ensureOverlays();
    if (m_prevPage) {
        m_prevPage->setVisible(mask & PrevPageBit);
        m_nextPage->setVisible(mask & NextPageBit);
        m_prePlanPlay->setVisible(false);
    }
    // The rare parts are made only for a mask that shows them.
    for (const auto &[bit, part] : {std::pair{int(ProgPushBit), OvMediaPlayerWidgetUi::ProgPush},
                                    std::pair{int(LoadingStateBit), OvMediaPlayerWidgetUi::LoadingState},
                                    std::pair{int(InsertBit), OvMediaPlayerWidgetUi::Insert}})
        if (mask & bit)
            ensurePart(part);
    if (m_ui->btnProgPush) {
        m_ui->btnProgPush->setVisible(mask & ProgPushBit);
        m_ui->label->setVisible(mask & ProgPushBit);
    }
    if (m_ui->label_loadingState)
        m_ui->label_loadingState->setVisible(mask & LoadingStateBit);
    if (mask & KvBit)
        ensurePart(OvMediaPlayerWidgetUi::Kv);
    if (m_ui->label_KV)
        m_ui->label_KV->setVisible(mask & KvBit);
    if (m_ui->btnInsert)
        m_ui->btnInsert->setVisible(mask & InsertBit);
    fitInfoRow();
    update();
}

void OvMediaPlayerWidget::setCompactMode(bool compact)
{
    m_compact = compact;
    if (!m_ui)
        return;
    if (compact)
        m_ui->frame_2->setFixedHeight(m_ui->frame_info->minimumHeight() + 10);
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
    if (!item || !m_ui)
        return;
    const bool error = isInError(item);
    restyle(m_ui->label_filename_2, error ? redText : whiteText);
    restyle(m_ui->label_duration, error ? redText : whiteText);
    m_ui->progressbar->setDuration(item->record()->duration);
    m_ui->label_duration->setText(formatDuration(item->record()->duration));
    auto *picture = qobject_cast<OvImageMediaItem *>(item);
    if (!error && item->mediaType() == MT_Picture && picture && picture->pictureOptEnabled())
        restyle(m_ui->label_filename_2, optimisedText);
    updateDeleteState(item);
    m_preview->update();
}

void OvMediaPlayerWidget::updateDeleteState(OvMediaItemBase *item)
{
    // An item still opening cannot be deleted; the button says so rather
    // than doing nothing.
    const bool initialising = item->initState() == IS_Initialising;
    m_ui->btnDelete->setEnabled(!initialising);
    m_ui->btnDelete->setToolTip(initialising ? tr("素材正在加载，加载完成后才能删除") : QString());
}

void OvMediaPlayerWidget::onPictureOptChange(bool on)
{
    OvMediaItemBase *item = mediaItem();
    if (!item || !m_ui)
        return;
    if (on) {
        restyle(m_ui->label_filename_2, optimisedText);
    } else if (item->sourceState() == SS_Present) {
        restyle(m_ui->label_filename_2, whiteText);
        if (item->initState() == IS_Failed)
            restyle(m_ui->label_filename_2, redText);
    }
}

void OvMediaPlayerWidget::onItemThumbChanged()
{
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
    if (!prePlan || !m_ui)
        return;
    const bool numbers = OvConfiger::instance()->getConfigBool(QStringLiteral("PreplanIDShow"));
    const bool loaded = prePlan->cacheState() == 3;
    const bool used = prePlan->isUsed() && prePlan->createType() == PPCT_PrePlan;
    const QString state = loaded ? QStringLiteral("load") : used ? QStringLiteral("over") : QStringLiteral("nor");
    const QString colour = loaded ? QStringLiteral("color:rgba(6,82,62,255);") : QStringLiteral("color:rgba(238,238,238,255);");
    QString picture;
    int width = 8;
    if (numbers) {
        const char *digits = number < 10 ? "one" : number < 100 ? "two" : "three";
        width = number < 10 ? 23 : number < 100 ? 31 : 40;
        picture = state + QLatin1String(digits);
    } else {
        picture = (state == QLatin1String("nor") ? QStringLiteral("normal") : state) + QStringLiteral("_nonum");
    }
    QLabel *badge = m_ui->label_type;
    restyle(badge, QStringLiteral("background:transparent;image:url(:/mediaitem/Resources/mediaItem/bg_%1.png);%2")
                       .arg(picture, colour));
    badge->setMinimumSize(width, 16);
    badge->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (numbers) {
        badge->setText(QString::number(number));
        badge->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    } else {
        badge->setText(QString());
    }
    m_ui->horizontalLayout_4->setContentsMargins(0, 0, 9, 0);
}

void OvMediaPlayerWidget::updateKvShortCut()
{
    auto *prePlan = qobject_cast<OvPrePlanMediaItem *>(mediaItem());
    if (!prePlan || !m_ui)
        return;
    ensurePart(OvMediaPlayerWidgetUi::Kv);
    static const char *const marks[] = {"icon_redzhukv.png", "icon_greenzhukv.png", "icon_yellowzhukv.png"};
    const int key = prePlan->kvShortcut();
    if (key >= 0 && key < 3) {
        m_ui->label_KV->setPixmap(OvPictureCache::pixmap(QStringLiteral(":/control/Resources/control/") + QLatin1String(marks[key])));
        return;
    }
    restyle(m_ui->label_KV, QStringLiteral("background:transparent;"));
    m_ui->label_KV->setPixmap(QPixmap());
}

void OvMediaPlayerWidget::onLoadingStateChanged(int state)
{
    if (!m_ui) {
        m_pendingLoadingState = state;
        return;
    }
    QLabel *label = m_preview->loadingLabel();
    switch (state) {
    case 2:
        label->show();
        if (m_loadingMovie) {
            label->setMovie(m_loadingMovie);
            m_loadingMovie->start();
        }
        break;
    case 3:
        label->hide();
        if (m_loadingMovie)
            m_loadingMovie->stop();
        ensurePart(OvMediaPlayerWidgetUi::LoadingState);
        m_ui->label_loadingState->setPixmap(OvPictureCache::pixmap(picture("icon_loadsuc.png")));
        break;
    case 0: case 1: case 4:
        if (m_loadingMovie)
            m_loadingMovie->stop();
        label->hide();
        break;
    default:
        break;
    }
    setPrePlanNumber(m_prePlanNumber);
}

void OvMediaPlayerWidget::onPreplanStateChange()
{
    if (!m_ui) {
        m_missedUsingState = true;
        return;
    }
    m_preview->update();
    auto *prePlan = qobject_cast<OvPrePlanMediaItem *>(mediaItem());
    if (!prePlan)
        return;
    m_ui->label_filename_2->setScrolling((prePlan->usingFlags() & 0x3) != 0);
}
