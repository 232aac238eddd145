// The media tile: construction, binding, the pictures of its buttons and
// the few slots that only repaint.
#include "ui/medialibrary/OvMediaPlayerWidget.h"

#include "ui/mainwindow/OvLineEdit.h"
#include "ui/mainwindow/OvPlayProgressBar.h"
#include "ui/mainwindow/OvTextTicker.h"
#include "ui/medialibrary/MiniAVPlayerWidget.h"
#include "ui/medialibrary/OvMediaPlayContainer.h"
#include "ui/medialibrary/OvMediaPlayerWidgetUi.h"

#include "commands/OvUserCallerImpl.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/E_MediaType.h"
#include "media/OvMediaItemBase.h"

#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvSafeObjectRegistry.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QVBoxLayout>

#include <utility>

namespace {

OvUILIB::OvToolButton *overlayButton(QWidget *tile, const char *pictureName, int size, const QString &tip)
{
    auto *button = new OvUILIB::OvToolButton(tile);
    OvMediaPlayerWidget::setButtonPicture(button, pictureName);
    button->setFixedSize(size, size);
    button->setToolTip(tip);
    button->hide();
    return button;
}


} // namespace


QString OvMediaPlayerWidget::picture(const char *name)
{
    return QStringLiteral(":/mediaitem/Resources/mediaItem/") + QLatin1String(name);
}

const QImage &OvMediaPlayerWidget::strip(const QString &path)
{
    static QHash<QString, QImage> decoded;
    auto found = decoded.find(path);
    if (found == decoded.end())
        found = decoded.insert(path, QImage(path));
    return *found;
}

void OvMediaPlayerWidget::setButtonPicture(OvUILIB::OvToolButton *button, const char *name)
{
    OvUILIB::setButtonImage(button, strip(picture(name)));
}

OvMediaPlayerWidget::OvMediaPlayerWidget(OvMediaNode *node, OvMediaContainerBase *container)
    : OvMediaDisplayWidget(container)
{
    (void)node;
    setAutoDelete(false);
    OvMediaPlayerWidgetUi::setupTile(this);
    setAcceptDrops(true);
    installEventFilter(this);
    OvMsgEngine::instance()->subscribe(this, OpenCurrentTile);
    // The tile takes the mouse itself (its filter decides what a press
    // means): a tile transparent for the mouse would hide its bar and
    // preview from every click as long as it has no window of its own.
    setFocusPolicy(Qt::StrongFocus);
    // The grid asks for the forms of the tiles it is about to show and
    // carries their looks.
    if (!qobject_cast<OvMediaPlayContainer *>(container)) {
        setStyleSheet(OvMediaPlayerWidgetUi::sharedStyleSheet());
        ensureForm();
    }
}

const OvMediaPlayerWidget *OvMediaPlayerWidget::builtForm() const
{
    const_cast<OvMediaPlayerWidget *>(this)->ensureForm();
    return this;
}

const OvMediaPlayerWidget *OvMediaPlayerWidget::wholeForm() const
{
    auto *tile = const_cast<OvMediaPlayerWidget *>(this);
    tile->ensureOverlays();
    for (int part = 0; part < OvMediaPlayerWidgetUi::PartCount; ++part)
        tile->ensurePart(part);
    return this;
}

void OvMediaPlayerWidget::ensurePart(int which)
{
    ensureForm();
    const auto part = OvMediaPlayerWidgetUi::Part(which);
    if (!m_ui->addPart(part))
        return;
    switch (part) {
    case OvMediaPlayerWidgetUi::NameEditor:
        connect(m_ui->lineEditName, &QLineEdit::editingFinished, this, &OvMediaPlayerWidget::onNameEditFinished);
        break;
    case OvMediaPlayerWidgetUi::Favourite:
        setButtonPicture(m_ui->btnFavourite, m_favourite ? "btn_tianjiasucai_shixinaixin_dis_nor_hot_press.png"
                                                         : "btn_tianjiasucai_kongxinaixin_dis_nor_hot_press.png");
            break;
    case OvMediaPlayerWidgetUi::Volume:
        setButtonPicture(m_ui->btnVolume, m_muteNext ? "btn_jingying_dis_nor_hot_press.png" : "btn-volum-dis_nor_hot_press.png");
            break;
    case OvMediaPlayerWidgetUi::Insert:
        OvUILIB::setButtonImage(m_ui->btnInsert,
                                strip(QStringLiteral(":/timeline/Resources/timeline/btn_chabo_dis_nor_hot_pre.png")));
        connect(m_ui->btnInsert, &QPushButton::clicked, this, [this] {
            if (auto *prePlan = qobject_cast<OvPrePlanMediaItem *>(mediaItem()))
                OvUserCallerImpl::instance()->openPreplan(prePlan->safeId(), OvPrePlanMediaItem::currentStageGuid(), 1, 0);
        });
        break;
    case OvMediaPlayerWidgetUi::Edit:
        setButtonPicture(m_ui->btnEdit, "btn_bianji_dis_nor_hot_press.png");
        connect(m_ui->btnEdit, &QPushButton::clicked, this, &OvMediaPlayerWidget::onBtnClicked_Edit);
        break;
    case OvMediaPlayerWidgetUi::ProgPush:
        OvUILIB::setCheckImages(m_ui->btnProgPush, strip(picture("btn_tuishang_dis_nor_hot_press.png")),
                                strip(picture("btn_tuixia_dis_nor_hot_press.png")));
        // Pushing is not built: the button says so instead of doing nothing.
        m_ui->btnProgPush->setEnabled(false);
        m_ui->btnProgPush->setToolTip(tr("推送节目尚不可用"));
        break;
    default:
        break;
    }
}

const OvMediaPlayerWidget *OvMediaPlayerWidget::withOverlays() const
{
    const_cast<OvMediaPlayerWidget *>(this)->ensureOverlays();
    return this;
}

void OvMediaPlayerWidget::ensureOverlays()
{
    ensureForm();
    if (m_prevPage)
        return;
    m_prevPage = overlayButton(this, "prevPage.png", 40, tr("上一页"));
    m_nextPage = overlayButton(this, "nextPage.png", 40, tr("下一页"));
    m_prePlanPlay = overlayButton(this, "PreplanPlay_dis_nor_hot_press.png", 38, tr("播放预案"));
    connect(m_prevPage, &QPushButton::clicked, this, &OvMediaPlayerWidget::onBtnClicked_PrevPage);
    connect(m_nextPage, &QPushButton::clicked, this, &OvMediaPlayerWidget::onBtnClicked_NextPage);
    connect(m_prePlanPlay, &QPushButton::clicked, this, &OvMediaPlayerWidget::onBtnPreplanPlay);
    layout()->activate();
    placeOverlays();
}

void OvMediaPlayerWidget::ensureForm()
{
    if (m_ui)
        return;
    m_ui = new OvMediaPlayerWidgetUi;
    m_ui->setupUi(this);
    m_preview = new MiniAVPlayerWidget(this);
    m_preview->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_ui->verticalLayout_2->insertWidget(0, m_preview, 0);
    buildControls();
    connectControls();
    setControlsVisible(m_mask);
    refreshForm();
    if (m_compact)
        setCompactMode(true);
    if (m_pendingLoadingState >= 0)
        onLoadingStateChanged(std::exchange(m_pendingLoadingState, -1));
    if (std::exchange(m_missedUsingState, false))
        onPreplanStateChange();
    showFormNow();
}

void OvMediaPlayerWidget::showFormNow()
{
    // A layout shows the children it gets on a shown tile only from the
    // event loop; a form built just before a paint shows in that paint.
    if (!isVisible())
        return;
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (child->isHidden() && !child->testAttribute(Qt::WA_WState_ExplicitShowHide))
            child->show();
    layout()->activate();
}

OvMediaPlayerWidget::~OvMediaPlayerWidget()
{
    delete m_loadingMovie;
    delete m_ui;
}

void OvMediaPlayerWidget::buildControls()
{
    m_preview->installEventFilter(this);
    OvPlayProgressBar *bar = m_ui->progressbar;
    bar->setPositionSource([this]() -> qint64 {
        return m_preview->player() ? m_preview->player()->position() : 0;
    });
    bar->setTimeLabelsHidden(true);
    bar->stopTimer();
    bar->installEventFilter(this);
    setButtonPicture(m_ui->btnPlay, "btn_tianjiasucai_MV_bofang_dis_nor_hot_press.png");
    setButtonPicture(m_ui->btnStop, "icon_fanhuiqishi_dis_nor_hot_pre.png");
    setButtonPicture(m_ui->btnDelete, "btn_tianjiasucai_delete_dis_nor_hot_press.png");
}

void OvMediaPlayerWidget::connectControls()
{
    connect(m_ui->progressbar, &OvPlayProgressBar::seeked, this, &OvMediaPlayerWidget::onProgressSeeked);
    connect(m_ui->btnPlay, &QPushButton::clicked, this, &OvMediaPlayerWidget::onBtnClicked_Play);
    connect(m_ui->btnStop, &QPushButton::clicked, this, &OvMediaPlayerWidget::onBtnClicked_Stop);
    connect(m_ui->btnVolume, &QPushButton::clicked, this, &OvMediaPlayerWidget::onBtnClicked_Mute);
    connect(m_ui->btnDelete, &QPushButton::clicked, this, &OvMediaPlayerWidget::onBtnClicked_Delete,
            Qt::QueuedConnection);
    connect(m_ui->btnFavourite, &QPushButton::clicked, this, &OvMediaPlayerWidget::onBtnClicked_Favourite);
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
        refreshForm();
        return true;
    }
    connect(item, &OvMediaItemBase::pitureOptChangeSignal, this, &OvMediaPlayerWidget::onPictureOptChange,
            Qt::QueuedConnection);
    connect(item, &OvMediaItemBase::enableChanged, this, [this] { update(); });
    if (m_preview)
        m_preview->setMediaItem(item);
    // The base stores the node, follows its messages and signals and runs
    // the thumbnail refresh; then the tile reads the whole item.
    OvMediaDisplayWidget::setNode(node);
    connect(item, &OvMediaItemBase::durationChangedSignal, this, [this] { refreshStateColours(); });
    m_mask = maskOf(item);
    refreshForm();
    return true;
}

void OvMediaPlayerWidget::refreshForm()
{
    OvMediaItemBase *item = mediaItem();
    if (!m_ui || !item)
        return;
    m_preview->setMediaItem(item);
    auto *prePlan = qobject_cast<OvPrePlanMediaItem *>(item);
    if (prePlan)
        connectPreview(prePlan);
    if (item->mediaType() != MT_None)
        m_ui->progressbar->setDuration(item->record()->duration);
    // The grid may have numbered the tile before binding it.
    if (prePlan)
        setPrePlanNumber(m_prePlanNumber);
    updateFromItem();
    updateKvShortCut();
    update();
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
    if (OvMediaItemBase *item = mediaItem(); item && m_ui) {
        m_ui->label_filename_2->setText(item->name());
        m_ui->label_filename_2->setToolTip(item->name());
    }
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
