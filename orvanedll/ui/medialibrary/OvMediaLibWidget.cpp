#include "ui/medialibrary/OvMediaLibWidget.h"

#include "ui/OvButtonGroup.h"
#include "ui/mainwindow/OvSlider.h"
#include "ui/medialibrary/OvGroupNaviWidget.h"
#include "ui/medialibrary/OvMediaLibWidgetUi.h"
#include "ui/medialibrary/OvSubGroupWidget.h"
#include "ui/medialibrary/OvTabContainerWidget.h"
#include "ui/medialibrary/OvTabNaviWidget.h"

#include "media/OvMediaGroup.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QDir>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QStackedWidget>

Q_LOGGING_CATEGORY(lcMediaLibWidget, "orvane.ui.medialibrary")

namespace {

struct Walk
{
    QStringList filters;
    QList<QFileInfo> found;
    bool cut = false;
};

void walkFolder(Walk &walk, const QString &dir, int depth)
{
    QDir folder(dir);
    for (const QFileInfo &entry : folder.entryInfoList(walk.filters, QDir::AllEntries | QDir::NoDotAndDotDot,
                                                       QDir::Name | QDir::IgnoreCase)) {
        if (walk.found.size() >= OvMediaLibWidget::walkEntryLimit) {
            walk.cut = true;
            return;
        }
        walk.found.append(entry);
    }
    const QFileInfoList subFolders =
        folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &sub : subFolders) {
        // A link to a folder may lead out of the tree or round in a loop.
        if (sub.isSymLink())
            continue;
        if (depth >= OvMediaLibWidget::walkDepthLimit) {
            walk.cut = true;
            return;
        }
        walkFolder(walk, sub.absoluteFilePath(), depth + 1);
        if (walk.cut)
            return;
    }
}

void invokePanel(void *panel, const char *slot, int index)
{
    auto *object = static_cast<QObject *>(panel);
    if (!object || !QMetaObject::invokeMethod(object, slot, Q_ARG(int, index)))
        qCWarning(lcMediaLibWidget) << "The media library panel has no" << slot << "for button" << index;
}

} // namespace

QList<QFileInfo> OvMediaLibWidget::getFileList(const QString &dir, const QStringList &nameFilters, bool *cut)
{
    Walk walk;
    walk.filters = nameFilters;
    if (!dir.isEmpty())
        walkFolder(walk, dir, 0);
    if (cut)
        *cut = walk.cut;
    return walk.found;
}

void OvMediaLibWidget::resolverDir(const QString &dir, const QStringList &nameFilters, QList<QString> &out, bool *cut)
{
    if (dir.isEmpty()) {
        if (cut)
            *cut = false;
        return;
    }
    for (const QFileInfo &entry : getFileList(dir, nameFilters, cut))
        out.append(entry.absoluteFilePath());
}

void OvMediaLibWidget::CtrlGroupCallback(int index, void *panel)
{
    invokePanel(panel, "ctrlBtnClickFun", index);
}

void OvMediaLibWidget::FilterGroupCallback(int index, void *panel)
{
    invokePanel(panel, "filterBtnClickFun", index);
}

namespace {

// Width x height of the three thumbnail steps.
const QSize thumbSizes[] = {QSize(109, 88), QSize(138, 112), QSize(185, 150)};

} // namespace

QSize OvMediaLibWidget::thumbSizeOf(int step)
{
    return thumbSizes[qBound(0, step, 2)];
}

// A stored step outside the table would index past it: the nearest step
// stands in for it.
int OvMediaLibWidget::storedThumbStep()
{
    return qBound(0, OvConfiger::instance()->getConfigInt(thumbSizeKey), 2);
}

OvMediaLibWidget::OvMediaLibWidget(QWidget *parent) : QWidget(parent), ui(new OvMediaLibWidgetUi)
{
    m_simpleThumbnailTypes.insert(true, 0xFFFFFFFFu);
    m_simpleThumbnailTypes.insert(false, 0);
    m_thumbItemSize = thumbSizeOf(storedThumbStep());
    ui->setupUi(this);
    while (ui->containerStacked->count() > 0) {
        QWidget *placeholder = ui->containerStacked->widget(0);
        ui->containerStacked->removeWidget(placeholder);
        delete placeholder;
    }
    ui->btnThumbMode->setProperty("buttonID", 2);
    ui->btnListMode->setProperty("buttonID", 1);
    const auto exec = [this](int id) { menuExec(id); };
    ui->groupNavi->setCommandHandler(exec);
    ui->groupSub->setMenuHandler([this](int id) { return menuExec(id); });
    initButtons();
    initShortcut();
    connectForm();
    initBottomBar();
    orderTabFocus();
    subscribeMessages();
    // After the owner's set-up (catalog mode, accepted types) has run.
    QMetaObject::invokeMethod(this, [this] { adoptExistingGroups(); }, Qt::QueuedConnection);
}

OvMediaLibWidget::~OvMediaLibWidget()
{
    delete ui;
}

void OvMediaLibWidget::subscribeMessages()
{
    OvMsgEngine *bus = OvMsgEngine::instance();
    for (int id : {GroupCreated, GroupDeleting, MediaItemAdded, MediaItemLeaving, PrePlanChanged, MenuCommand,
                   RelayoutGrid, LocateItems, ProjectOpened, ProjectClosing, AutoOptimizeChanged, NodeRemoved, NodeAdded})
        bus->subscribe(this, id);
}

void OvMediaLibWidget::setCatalogMode(CatalogMode mode)
{
    const bool tabs = mode != GroupListMode;
    ui->tabNavi->setVisible(tabs);
    ui->groupNavi->setVisible(!tabs);
    ui->frame->setVisible(!tabs);
    ui->frame_4->setVisible(!tabs);
    ui->groupSub->hide();
    m_catalogMode = mode;
}

void OvMediaLibWidget::setCatalogNaviVisible(bool visible)
{
    for (QWidget *part : {static_cast<QWidget *>(ui->groupNavi), static_cast<QWidget *>(ui->tabNavi),
                          static_cast<QWidget *>(ui->frame), static_cast<QWidget *>(ui->frame_6)})
        part->setVisible(visible);
}

void OvMediaLibWidget::setModeEnabled(bool visible)
{
    ui->frame_2->setVisible(visible);
}

void OvMediaLibWidget::setSubModel(bool on)
{
    m_subModel = on;
    ui->groupSub->setVisible(on);
}

void OvMediaLibWidget::setListThumbCanChanged(bool visible)
{
    ui->frame_8->show();
    ui->frame_10->setVisible(visible);
}

void OvMediaLibWidget::setThumbViewSliderVisible(bool visible)
{
    ui->frame_8->show();
    ui->frame_9->setVisible(visible);
}

int OvMediaLibWidget::groupViewMode(int groupType) const
{
    return m_groupViewModes.value(groupType, OvTabContainerWidget::ThumbView);
}

void OvMediaLibWidget::setGroupViewMode(int groupType, int showMode)
{
    m_groupViewModes.insert(groupType, showMode);
}

int OvMediaLibWidget::getShowMode(OvMediaGroup *) const
{
    return OvTabContainerWidget::NoView;
}

QSize OvMediaLibWidget::getThumbItemSize() const
{
    return thumbSizeOf(storedThumbStep());
}

void OvMediaLibWidget::setThumbItemSize(int width, int height)
{
    m_thumbItemSize = QSize(width, height);
}

void OvMediaLibWidget::setThumbnailSimpleMode(quint64 groupTypes, bool on)
{
    m_simpleThumbnailTypes[on] |= groupTypes;
    m_simpleThumbnailTypes[!on] &= ~groupTypes;
}

int OvMediaLibWidget::getPreferredWidth(int) const
{
    return m_thumbItemSize.width() + (!ui->groupNavi->isHidden() ? ui->groupNavi->width() : 0);
}

int OvMediaLibWidget::getPreferredHeight(int) const
{
    return m_thumbItemSize.height() + (!ui->frame_4->isHidden() ? ui->frame_4->height() : 0)
           + (!ui->tabNavi->isHidden() ? ui->tabNavi->height() : 0);
}

OvMediaGroup *OvMediaLibWidget::currentGroup() const
{
    return m_currentGroup;
}

OvTabContainerWidget *OvMediaLibWidget::currentTabContainer() const
{
    return m_currentTabContainer;
}

// Tab walks the panel as it reads: the top bar, the tab bar, the bottom bar,
// the tool bar (the group list and the pages keep their own places).
void OvMediaLibWidget::orderTabFocus()
{
    QList<QWidget *> chain;
    for (QWidget *button : ui->addAndDelete->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        chain.append(button);
    for (QWidget *button : ui->filterWidget->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        chain.append(button);
    chain << ui->btnThumbMode << ui->btnListMode << ui->btnAddPrePlan << ui->btnKV << ui->btnSub
          << ui->layoutSizeSlider << ui->btnAdd << ui->btnThumb << ui->btnList << ui->picStateBtn << ui->picDealBtn
          << ui->picCancelBtn << ui->btn_Assitant;
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}
