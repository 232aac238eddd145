// The media tile: construction, binding, the pictures of its buttons and
// the few slots that only repaint.
#include "ui/medialibrary/OvMediaPlayerWidget.h"

#include "ui/mainwindow/OvLineEdit.h"
#include "ui/medialibrary/MiniAVPlayerWidget.h"

#include "commands/OvUserCallerImpl.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/E_MediaType.h"
#include "media/OvMediaItemBase.h"

#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvSafeObjectRegistry.h"
#include "picturecache/OvPictureCache.h"

#include <QCoreApplication>
#include <QMovie>
#include <QTimer>

#include <utility>
#include <vector>

QString OvMediaPlayerWidget::picture(const char *name)
{
    return QStringLiteral(":/mediaitem/Resources/mediaItem/") + QLatin1String(name);
}

void OvMediaPlayerWidget::setButtonPicture(OvMediaTileBar::Part part, const char *name)
{
    m_bar[part].strip = OvPictureCache::image(picture(name));
    update(m_bar[part].rect);
}

OvMediaPlayerWidget::OvMediaPlayerWidget(OvMediaNode *node, OvMediaContainerBase *container, QWidget *holder)
    : OvMediaDisplayWidget(container, holder ? holder : container)
{
    (void)node;
    setAutoDelete(false);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OvMediaPlayerWidget"));
    resize(493, 245);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setWindowTitle(QCoreApplication::translate("OvMediaPlayerWidget", "Form"));
    setAcceptDrops(true);
    installEventFilter(this);
    OvMsgEngine::instance()->subscribe(this, OpenCurrentTile);
    // The tile takes the mouse itself: its filter decides what a press
    // means, its bar what a press on a button means; the mouse is followed
    // for the buttons' hover looks.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    initBar();
}

void OvMediaPlayerWidget::initBar()
{
    using Bar = OvMediaTileBar;
    // Every tile starts from the same pictures, looked up once: a scroll
    // binds a screenful of tiles again at each page.
    static const std::vector<std::pair<Bar::Part, QImage>> strips = [] {
        const std::pair<Bar::Part, const char *> names[] = {
            {Bar::Play, "btn_tianjiasucai_MV_bofang_dis_nor_hot_press.png"},
            {Bar::Stop, "icon_fanhuiqishi_dis_nor_hot_pre.png"},
            {Bar::Volume, "btn_jingying_dis_nor_hot_press.png"},
            {Bar::Favourite, "btn_tianjiasucai_kongxinaixin_dis_nor_hot_press.png"},
            {Bar::Delete, "btn_tianjiasucai_delete_dis_nor_hot_press.png"},
            {Bar::Edit, "btn_bianji_dis_nor_hot_press.png"},
            {Bar::ProgPush, "btn_tuishang_dis_nor_hot_press.png"},
            {Bar::PrevPage, "prevPage.png"},
            {Bar::NextPage, "nextPage.png"},
            {Bar::PrePlanPlay, "PreplanPlay_dis_nor_hot_press.png"}};
        std::vector<std::pair<Bar::Part, QImage>> table;
        for (const auto &[part, name] : names)
            table.emplace_back(part, OvPictureCache::image(picture(name)));
        table.emplace_back(Bar::Insert, OvPictureCache::image(
                                            QStringLiteral(":/timeline/Resources/timeline/btn_chabo_dis_nor_hot_pre.png")));
        return table;
    }();
    for (const auto &[part, strip] : strips)
        m_bar[part].strip = strip;
    update();
    m_bar[Bar::PrevPage].toolTip = tr("上一页");
    m_bar[Bar::NextPage].toolTip = tr("下一页");
    m_bar[Bar::PrePlanPlay].toolTip = tr("播放预案");
    // Pushing is not built: the button says so instead of doing nothing.
    m_bar[Bar::ProgPush].enabled = false;
    m_bar[Bar::ProgPush].toolTip = tr("推送节目尚不可用");
    m_bar[Bar::Name].visible = true;
}

OvMediaPlayerWidget::~OvMediaPlayerWidget()
{
    delete m_loadingMovie;
}

void OvMediaPlayerWidget::releaseNode()
{
    // The base lets the item's signals to the tile go.
    if (OvMediaNode *bound = node(); bound && m_preview)
        bound->disconnect(m_preview);
    OvMediaDisplayWidget::releaseNode();
    OvMsgEngine::instance()->unsubscribe(this, PrePlanNumbersToggled);
    // The preview holds a player of the item: the next item makes its own.
    delete m_preview;
    m_preview = nullptr;
    delete m_loadingMovie;
    m_loadingMovie = nullptr;
    if (m_progressTimer)
        m_progressTimer->stop();
    if (m_nameTimer)
        m_nameTimer->stop();
    if (m_nameEditor)
        m_nameEditor->hide();
    m_bar = OvMediaTileBar();
    initBar();
    m_hovered = m_pressed = OvMediaTileBar::PartCount;
    m_progressDragging = false;
    m_mask = 0;
    m_previewPlaying = false;
    m_muteNext = true;
    m_favourite = false;
    m_renaming = false;
    m_prePlanNumber = 0;
    m_selected = 0;
    placeParts();
    update();
}

const OvMediaTileBar &OvMediaPlayerWidget::bar() const
{
    return m_bar;
}

QRect OvMediaPlayerWidget::partRect(const QString &objectName) const
{
    const OvMediaTileBar::Part part = OvMediaTileBar::partNamed(objectName);
    if (part == OvMediaTileBar::PartCount || !m_bar[part].visible)
        return {};
    return m_bar[part].rect;
}

MiniAVPlayerWidget *OvMediaPlayerWidget::preview() const
{
    if (m_preview)
        return m_preview;
    auto *tile = const_cast<OvMediaPlayerWidget *>(this);
    m_preview = new MiniAVPlayerWidget(tile);
    m_preview->setGeometry(m_bar.previewRect());
    m_preview->setMediaItem(mediaItem());
    m_preview->installEventFilter(tile);
    m_preview->setMouseTracking(true);
    m_preview->setOverlayPainter([tile](QPainter &painter) {
        painter.save();
        painter.translate(-tile->m_preview->pos());
        tile->m_bar.paintOverlays(painter, tile->m_hovered, tile->m_pressed);
        painter.restore();
    });
    if (auto *prePlan = qobject_cast<OvPrePlanMediaItem *>(mediaItem()))
        tile->connectPreview(prePlan);
    m_preview->show();
    return m_preview;
}

QTimer *OvMediaPlayerWidget::progressTimer() const
{
    if (!m_progressTimer) {
        auto *tile = const_cast<OvMediaPlayerWidget *>(this);
        m_progressTimer = new QTimer(tile);
        m_progressTimer->setInterval(pollIntervalMs);
        connect(m_progressTimer, &QTimer::timeout, tile, &OvMediaPlayerWidget::pollProgress);
    }
    return m_progressTimer;
}

void OvMediaPlayerWidget::pollProgress()
{
    if (m_bar.duration <= 0)
        return;
    OvMpvPlayer *player = m_preview ? m_preview->player() : nullptr;
    m_bar.position = player ? player->position() : 0;
    update(m_bar[OvMediaTileBar::Progress].rect);
}

void OvMediaPlayerWidget::setPart(OvMediaTileBar::Part part, bool visible)
{
    m_bar[part].visible = visible;
}

void OvMediaPlayerWidget::setPartStyle(OvMediaTileBar::Part part, const QColor &colour)
{
    if (m_bar[part].colour == colour)
        return;
    m_bar[part].colour = colour;
    update(m_bar[part].rect);
}

void OvMediaPlayerWidget::repaintBar()
{
    placeParts();
    update();
}

void OvMediaPlayerWidget::placeParts()
{
    m_bar.place(size(), m_compact);
    if (m_preview)
        m_preview->setGeometry(m_bar.previewRect());
    if (m_nameEditor)
        m_nameEditor->setGeometry(m_bar[OvMediaTileBar::Name].rect);
}

bool OvMediaPlayerWidget::setNode(OvMediaNode *node)
{
    if (!node || !OvSafeObjectRegistry::instance()->isAlive(node))
        return false;
    auto *item = dynamic_cast<OvMediaItemBase *>(node);
    if (!item)
        return false;
    // Binding the bound node again (the first show does) refreshes only.
    const bool again = node == this->node();
    auto *prePlan = qobject_cast<OvPrePlanMediaItem *>(item);
    if (!again && this->node()) {
        this->node()->disconnect(this);
        if (m_preview)
            this->node()->disconnect(m_preview);
    }
    if (prePlan && !again)
        bindPrePlan(prePlan);
    if (again) {
        refreshBinding();
        return true;
    }
    connect(item, &OvMediaItemBase::pitureOptChangeSignal, this, &OvMediaPlayerWidget::onPictureOptChange,
            Qt::QueuedConnection);
    connect(item, &OvMediaItemBase::enableChanged, this, [this] { update(); });
    if (m_preview)
        m_preview->setMediaItem(item);
    // The base stores the node, follows its messages and signals and runs
    // the thumbnail refresh; then the tile reads the whole item.
    m_binding = true;
    OvMediaDisplayWidget::setNode(node);
    m_binding = false;
    connect(item, &OvMediaItemBase::durationChangedSignal, this, [this] { refreshStateColours(); });
    m_mask = maskOf(item);
    refreshBinding();
    // A tile bound to a pre-plan that is loading, loaded or in use shows so
    // at once, as a tile that saw the change does (the grid binds tiles
    // whenever rows come on screen).
    if (prePlan) {
        if (prePlan->cacheState() == 2 || prePlan->cacheState() == 3)
            onLoadingStateChanged(prePlan->cacheState());
        onPreplanStateChange();
    }
    return true;
}

void OvMediaPlayerWidget::refreshBinding()
{
    OvMediaItemBase *item = mediaItem();
    if (!item)
        return;
    auto *prePlan = qobject_cast<OvPrePlanMediaItem *>(item);
    if (m_preview) {
        m_preview->setMediaItem(item);
        if (prePlan)
            connectPreview(prePlan);
    }
    if (item->mediaType() != MT_None)
        m_bar.duration = item->record()->duration;
    // The grid may have numbered the tile before binding it.
    if (prePlan)
        setPrePlanNumber(m_prePlanNumber);
    updateFromItem();
    updateKvShortCut();
    update();
    if (m_preview)
        m_preview->update();
}

void OvMediaPlayerWidget::connectPreview(OvPrePlanMediaItem *prePlan)
{
    const auto repaint = QOverload<>::of(&QWidget::update);
    connect(prePlan, &OvPrePlanMediaItem::endModeLogoChanged, m_preview, repaint, Qt::UniqueConnection);
    connect(prePlan, &OvPrePlanMediaItem::audioDisabledStateChange, m_preview, repaint, Qt::UniqueConnection);
}

void OvMediaPlayerWidget::bindPrePlan(OvPrePlanMediaItem *prePlan)
{
    connect(prePlan, &OvPrePlanMediaItem::cacheStateChanged, this, &OvMediaPlayerWidget::onLoadingStateChanged);
    connect(prePlan, &OvPrePlanMediaItem::usingStateChanged, this, &OvMediaPlayerWidget::onPreplanStateChange);
    connect(prePlan, &OvPrePlanMediaItem::audioDisabledStateChange, this,
            &OvMediaPlayerWidget::onPreplanAudioDisabledChange);
    connect(prePlan, &OvPrePlanMediaItem::usedChanged, this, [this] { setPrePlanNumber(m_prePlanNumber); });
    connect(prePlan, &OvPrePlanMediaItem::kvShortCutChangedSignal, this, &OvMediaPlayerWidget::updateKvShortCut);
    OvMsgEngine::instance()->subscribe(this, PrePlanNumbersToggled);
}

void OvMediaPlayerWidget::setSelected(int selected)
{
    m_selected = selected;
    update();
}

void OvMediaPlayerWidget::updateName()
{
    if (OvMediaItemBase *item = mediaItem()) {
        showName(item->shownName());
        fitInfoRow();
        update(m_bar.barRect());
    }
}

void OvMediaPlayerWidget::showName(const QString &name)
{
    m_bar[OvMediaTileBar::Name].text = name.trimmed();
    m_bar[OvMediaTileBar::Name].toolTip = name;
    setAccessibleName(name);
}

void OvMediaPlayerWidget::showShortCut(const QString &text)
{
    (void)text;
    if (m_preview)
        m_preview->update();
}

QRect OvMediaPlayerWidget::globalRect() const
{
    return QRect(mapToGlobal(QPoint(0, 0)), size());
}
