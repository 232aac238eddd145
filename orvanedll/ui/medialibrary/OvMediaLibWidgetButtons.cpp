// The panel's buttons: pictures and tool tips, the add and delete pair, the
// media-type filters, the bottom bar (pre-plan buttons, thumbnail size,
// list and grid switch), the picture optimisation and the assistant.
#include "ui/medialibrary/OvMediaLibWidget.h"

#include "ui/OvButtonGroup.h"
#include "ui/mainwindow/OvSlider.h"
#include "ui/medialibrary/OvGroupNaviWidget.h"
#include "ui/medialibrary/OvMediaLibWidgetUi.h"
#include "ui/medialibrary/OvSubGroupWidget.h"
#include "ui/medialibrary/OvTabContainerWidget.h"
#include "ui/medialibrary/OvTabNaviWidget.h"

#include "commands/MediaCancelImageOptimize.h"
#include "commands/MediaOptimizeAllImage.h"
#include "commands/MediaSetImageAutoOptimize.h"
#include "features/creation/OvPictureOpt.h"
#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"
#include "shell/OvToolPrograms.h"
#include "shell/OvUnavailableNotice.h"

#include "command/OvCommandManager.h"
#include "dialogs/OvFrameDialog.h"
#include "menus/OvMenuCommandTable.h"
#include "ovconfig/OvConfiger.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSignalBlocker>

#include <memory>

namespace {

const QString panelImageOptimizeKey = QStringLiteral("ImageOptimize");
const QString panelPictureKvKey = QStringLiteral("RT_PIC_KV");
const QString assistantProgram = QStringLiteral("/OvAssistant");

struct FilterButton
{
    quint32 id;
    const char *picture;
    const char *tip;
};

const FilterButton filterButtons[] = {
    {OvMediaLibWidget::allMediaTypes, "quanbu", QT_TRANSLATE_NOOP("OvMediaLibWidget", "全部")},
    {0x1, "shipin", QT_TRANSLATE_NOOP("OvMediaLibWidget", "视频")},
    {0x2, "yingyue", QT_TRANSLATE_NOOP("OvMediaLibWidget", "音频")},
    {0x4, "tupian", QT_TRANSLATE_NOOP("OvMediaLibWidget", "图片")},
    {0x10, "wenben", QT_TRANSLATE_NOOP("OvMediaLibWidget", "字幕")},
    {0x8, "jiepingsucai", QT_TRANSLATE_NOOP("OvMediaLibWidget", "截屏")},
    {0xE040, "office", QT_TRANSLATE_NOOP("OvMediaLibWidget", "Office")},
    {0x80, "wangluo", QT_TRANSLATE_NOOP("OvMediaLibWidget", "网络媒体")},
    {0x1000, "browser", QT_TRANSLATE_NOOP("OvMediaLibWidget", "网站")},
    {0x20, "caijika", QT_TRANSLATE_NOOP("OvMediaLibWidget", "采集设备")},
};

QString groupNaviPicture(const QString &name)
{
    return QStringLiteral(":/groupnavi/Resources/GroupNavi/btn_%1_dis_nor_hot_press.png").arg(name);
}

void setPictures(OvUILIB::OvToolButton *button, const QString &unchecked, const QString &checked = QString())
{
    if (checked.isEmpty())
        OvUILIB::setButtonImageFile(button, unchecked);
    else
        OvUILIB::setCheckImageFiles(button, unchecked, checked);
}

} // namespace

void OvMediaLibWidget::initButtons()
{
    ui->filterWidget->setCallback(&OvMediaLibWidget::FilterGroupCallback, this);
    ui->addAndDelete->setCallback(&OvMediaLibWidget::CtrlGroupCallback, this);
    const QString item = QStringLiteral(":/mediaitem/Resources/mediaItem/");
    setPictures(ui->picStateBtn, item + QStringLiteral("btn_zidongyouhua_dis_nor_hot_pre.png"),
                item + QStringLiteral("btn_selzidongyouhua_dis_nor_hot_pre.png"));
    ui->picStateBtn->setToolTip(tr("自动优化"));
    setPictures(ui->picDealBtn, item + QStringLiteral("btn_youhua_dis_nor_hot_pre.png"));
    ui->picDealBtn->setToolTip(tr("优化图片"));
    setPictures(ui->picCancelBtn, item + QStringLiteral("btn_quxiaoyouhua_dis_nor_hot_pre.png"));
    ui->picCancelBtn->setToolTip(tr("取消优化"));
    setPictures(ui->btn_Assitant, item + QStringLiteral("btn_zhuanma_dis_nor_hot_pre.png"));
    connect(ui->picStateBtn, &QAbstractButton::clicked, this, &OvMediaLibWidget::onPicOptStateClicked);
    connect(ui->picDealBtn, &QAbstractButton::clicked, this, &OvMediaLibWidget::onPicOptOKClicked);
    connect(ui->picCancelBtn, &QAbstractButton::clicked, this, &OvMediaLibWidget::onPicOptCancelClicked);
    connect(ui->btn_Assitant, &QAbstractButton::clicked, this, &OvMediaLibWidget::onAssistantClicked);
    ui->picStateBtn->setChecked(OvConfiger::instance()->getConfigBool(panelImageOptimizeKey));
    // The optimisation buttons start hidden: the owner shows them where
    // pictures are optimised.
    for (QWidget *button : {ui->picStateBtn, ui->picDealBtn, ui->picCancelBtn})
        button->hide();
    refreshAssistantButton();
    initAddAndDelete();
    initFilterButtons();
    setPictures(ui->btnThumbMode, groupNaviPicture(QStringLiteral("suoluetu")));
    setPictures(ui->btnListMode, groupNaviPicture(QStringLiteral("liebiao")));
    ui->frame_2->hide();
}

void OvMediaLibWidget::initAddAndDelete()
{
    const struct {
        int id;
        const char *picture;
        int side;
        QString tip;
    } pair[] = {{AddButton, "wenjianjia", 34, tr("添加素材")}, {DeleteButton, "shanchu", 24, tr("删除素材")}};
    for (const auto &entry : pair) {
        auto *button = new OvUILIB::OvToolButton(ui->addAndDelete);
        button->setObjectName(entry.id == AddButton ? QStringLiteral("btnAddMedia") : QStringLiteral("btnDeleteMedia"));
        button->setProperty("buttonID", entry.id);
        button->setFixedSize(entry.side, entry.side);
        setPictures(button, groupNaviPicture(QLatin1String(entry.picture)));
        button->setToolTip(entry.tip);
        ui->addAndDelete->addButton(button);
    }
    ui->tabNavi->addButton()->setToolTip(tr("添加素材"));
    // Nothing adds sub-groups yet.
    ui->groupSub->addButton()->setEnabled(false);
    ui->groupSub->addButton()->setToolTip(OvUnavailableNotice::needs(tr("添加分组")));
    ui->addAndDelete->relayout();
}

void OvMediaLibWidget::initFilterButtons()
{
    ui->filterWidget->setSpacing(10);
    for (const FilterButton &filter : filterButtons) {
        auto *button = new OvUILIB::OvToolButton(ui->filterWidget);
        const QString picture = QString::fromLatin1(filter.picture);
        button->setObjectName(QStringLiteral("filter_") + picture);
        button->setProperty("buttonID", int(filter.id));
        button->setFixedSize(16, 16);
        setPictures(button, groupNaviPicture(picture), groupNaviPicture(picture + QLatin1Char('2')));
        button->setToolTip(tr(filter.tip));
        button->setChecked(m_mediaFilter == allMediaTypes ? filter.id == allMediaTypes : (filter.id & m_mediaFilter));
        ui->filterWidget->addButton(button);
        // The strip reports only ids that read as non-negative; "全部" holds
        // the top bit, so its clicks come straight here.
        if (int(filter.id) < 0)
            connect(button, &QAbstractButton::clicked, this, [this] { filterBtnClickFun(int(allMediaTypes)); });
    }
    // Room for every filter, so that a layout that keeps minimum sizes never
    // cuts the row.
    const int count = int(sizeof filterButtons / sizeof filterButtons[0]);
    ui->filterWidget->setMinimumWidth(count * 16 + (count - 1) * 10);
    ui->filterWidget->relayout();
}

void OvMediaLibWidget::connectForm()
{
    connect(ui->groupNavi, &OvGroupNaviWidget::addGroupClicked, this, &OvMediaLibWidget::onAddGroupClicked);
    connect(ui->btnListMode, &QAbstractButton::clicked, this, &OvMediaLibWidget::onSwitchViewMode);
    connect(ui->btnThumbMode, &QAbstractButton::clicked, this, &OvMediaLibWidget::onSwitchViewMode);
    connect(ui->tabNavi, &OvTabNaviWidget::addBtnClicked, this, &OvMediaLibWidget::onAddMediaClickedSlot);
    connect(ui->groupSub, &OvSubGroupWidget::addGroupClicked, this, &OvMediaLibWidget::onAddSubGroupClicked);
    connect(ui->groupSub, &OvSubGroupWidget::itemOrderChanged, this, &OvMediaLibWidget::onGroupOrderChanged);
}

void OvMediaLibWidget::initBottomBar()
{
    const QString timeline = QStringLiteral(":/timeline/Resources/timeline/");
    setPictures(ui->btnList, timeline + QStringLiteral("btn_liebiaomoshi_dis_nor_hot_pre.png"),
                timeline + QStringLiteral("btn_selliebiaomoshi_dis_nor_hot_pre.png"));
    ui->btnList->setToolTip(tr("列表模式"));
    setPictures(ui->btnThumb, timeline + QStringLiteral("btn_tupianmoshi_dis_nor_hot_pre.png"),
                timeline + QStringLiteral("btn_seltupianmoshi_dis_nor_hot_pre.png"));
    ui->btnThumb->setToolTip(tr("图表模式"));
    setPictures(ui->btnAddPrePlan, timeline + QStringLiteral("btn_listaddyuan_dis_nor_hover_press.png"));
    setPictures(ui->btnKV, QStringLiteral(":/control/Resources/control/btn_imgsave_dis_nor_hover_press.png"),
                QStringLiteral(":/control/Resources/control/btn_imgsavesel_dis_nor_hover_press.png"));
    ui->btnKV->setToolTip(tr("图片式"));
    connect(ui->btnList, &QAbstractButton::clicked, this, [this](bool checked) {
        ui->btnThumb->setChecked(!checked);
        switchViewMode(m_currentGroup, OvTabContainerWidget::ListView);
        ui->frame_9->hide();
        ui->frame_11->show();
        refreshKvButton();
    });
    connect(ui->btnThumb, &QAbstractButton::clicked, this, [this](bool checked) {
        ui->btnList->setChecked(!checked);
        switchViewMode(m_currentGroup, OvTabContainerWidget::ThumbView);
        ui->frame_9->show();
        ui->frame_11->hide();
        refreshKvButton();
    });
    // The same save as the pre-plan grid's add tile: a pre-plan, or the main
    // KV in the style the KV button chose.
    connect(ui->btnAddPrePlan, &QAbstractButton::clicked, this, [this] {
        if (!isMainKvActive())
            return runMenuCommand(1399);
        runMenuCommand(OvConfiger::instance()->getConfigBool(panelPictureKvKey) ? 1421 : 1422);
    });
    connect(ui->btnKV, &QAbstractButton::clicked, this,
            [](bool checked) { OvConfiger::instance()->setConfigValue(panelPictureKvKey, checked); });
    ui->btnAddPrePlan->installEventFilter(this);
    ui->btnKV->installEventFilter(this);
    for (QWidget *part : {ui->frame_8, ui->frame_9, ui->frame_10, ui->frame_11})
        part->hide();
    setPictures(ui->btnAdd, QStringLiteral(":/control/Resources/control/btn_bigyuan_dis_nor_hover_press.png"));
    setPictures(ui->btnSub, QStringLiteral(":/control/Resources/control/btn_littleyuan_dis_nor_hover_press.png"));
    ui->btnAdd->setToolTip(tr("放大缩略图"));
    ui->btnSub->setToolTip(tr("缩小缩略图"));
    ui->layoutSizeSlider->setRange(0, 2);
    ui->layoutSizeSlider->setSingleStep(1);
    connect(ui->btnAdd, &QAbstractButton::clicked, this, &OvMediaLibWidget::onLayoutSizeAdd);
    connect(ui->btnSub, &QAbstractButton::clicked, this, &OvMediaLibWidget::onLayoutSizeSub);
    const int step = storedThumbStep();
    ui->layoutSizeSlider->setValue(step);
    onSliderValueChanged(step);
    connect(ui->layoutSizeSlider, &QSlider::valueChanged, this, &OvMediaLibWidget::onSliderValueChanged);
}

bool OvMediaLibWidget::isMainKvActive() const
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaGroup *active = library ? library->activeGroup() : nullptr;
    return active && active->isReservedGroup();
}

void OvMediaLibWidget::refreshKvButton()
{
    const bool visible = isMainKvActive();
    ui->btnKV->setVisible(visible);
    ui->btnKV->setChecked(visible && OvConfiger::instance()->getConfigBool(panelPictureKvKey));
}

void OvMediaLibWidget::updateKVPic()
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    if (library && library->activeGroup())
        ui->btnKV->setVisible(isMainKvActive());
}

bool OvMediaLibWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter) {
        if (watched == ui->btnAddPrePlan) {
            QString tip = tr("保存预案");
            if (isMainKvActive())
                tip = OvConfiger::instance()->getConfigBool(panelPictureKvKey) ? tr("保存图片式主KV") : tr("保存主KV");
            ui->btnAddPrePlan->setToolTip(tip);
        } else if (watched == ui->btnKV) {
            ui->btnKV->setToolTip(tr("图片式"));
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OvMediaLibWidget::updateSizeButtons()
{
    const int value = ui->layoutSizeSlider->value();
    ui->btnAdd->setEnabled(value != 2);
    ui->btnSub->setEnabled(value != 0);
}

void OvMediaLibWidget::onSliderValueChanged(int)
{
    updateSizeButtons();
    static const int commands[] = {SmallCommand, MediumCommand, LargeCommand};
    runMenuCommand(commands[qBound(0, ui->layoutSizeSlider->value(), 2)]);
}

void OvMediaLibWidget::onLayoutSizeAdd()
{
    const QSignalBlocker quiet(ui->layoutSizeSlider);
    ui->layoutSizeSlider->setValue(ui->layoutSizeSlider->value() + 1);
    onSliderValueChanged(ui->layoutSizeSlider->value());
}

void OvMediaLibWidget::onLayoutSizeSub()
{
    const QSignalBlocker quiet(ui->layoutSizeSlider);
    ui->layoutSizeSlider->setValue(ui->layoutSizeSlider->value() - 1);
    onSliderValueChanged(ui->layoutSizeSlider->value());
}

// Stores the step and gives every page its size; the slider follows
// without asking again.
void OvMediaLibWidget::applyThumbStep(int step)
{
    step = qBound(0, step, 2);
    OvConfiger::instance()->setConfigValue(thumbSizeKey, step);
    const QSize size = thumbSizeOf(step);
    m_thumbItemSize = size;
    for (OvTabContainerWidget *page : m_tabContainers)
        page->setThumbItemSize(size.width(), size.height());
    updateMediaThumbSizeSlider(step);
}

void OvMediaLibWidget::updateMediaThumbSizeSlider(int step)
{
    const QSignalBlocker quiet(ui->layoutSizeSlider);
    ui->layoutSizeSlider->setValue(step);
    updateSizeButtons();
}

bool OvMediaLibWidget::askOptimiseSize(QSize &size)
{
    auto *body = new OvPictureOpt;
    OvFrameDialog frame(tr("启动图片优化"), body, OvFrameDialog::StandardButtons(OvFrameDialog::Ok | OvFrameDialog::Cancel),
                        this);
    if (frame.exec() != OvFrameDialog::Ok)
        return false;
    body->getParam(&size);
    return true;
}

void OvMediaLibWidget::onPicOptStateClicked()
{
    if (!ui->picStateBtn->isChecked()) {
        OvCMD::executeCommand(std::make_shared<CmdImpl::Media::SetImageAutoOptimize>(false, 1920, 1080));
        return;
    }
    QSize size;
    if (askOptimiseSize(size))
        OvCMD::executeCommand(std::make_shared<CmdImpl::Media::SetImageAutoOptimize>(true, size.width(), size.height()));
    else
        ui->picStateBtn->setChecked(false);
}

void OvMediaLibWidget::onPicOptOKClicked()
{
    QSize size;
    if (askOptimiseSize(size))
        OvCMD::executeCommand(std::make_shared<CmdImpl::Media::OptimizeAllImage>(size.width(), size.height()));
}

void OvMediaLibWidget::onPicOptCancelClicked()
{
    OvCMD::executeCommand(std::make_shared<CmdImpl::Media::CancelImageOptimize>());
}

namespace {
QString assistantSearchFolder()
{
    return OvMediaLibWidget::assistantFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                       : OvMediaLibWidget::assistantFolder;
}
} // namespace

// A missing assistant leaves its button disabled with the reason as tip,
// instead of a click that does nothing.
void OvMediaLibWidget::refreshAssistantButton()
{
    const bool installed = !OvToolPrograms::toolProgramPath(assistantSearchFolder(), assistantProgram).isEmpty();
    ui->btn_Assitant->setEnabled(installed);
    ui->btn_Assitant->setToolTip(installed ? tr("转码助手") : OvUnavailableNotice::needs(tr("转码助手")));
}

void OvMediaLibWidget::onAssistantClicked()
{
    if (!OvToolPrograms::startToolProgram(assistantSearchFolder(), assistantProgram))
        refreshAssistantButton();
}
