#include "ui/medialibrary/OvMediaLibWidget.h"

#include "ui/OvButtonGroup.h"
#include "ui/mainwindow/OvSlider.h"
#include "ui/medialibrary/OvGroupNaviWidget.h"
#include "ui/medialibrary/OvMediaLibWidgetUi.h"
#include "ui/medialibrary/OvSubGroupWidget.h"
#include "ui/medialibrary/OvTabContainerWidget.h"
#include "ui/medialibrary/OvTabNaviWidget.h"

#include "dialogs/OvFileChooser.h"

#include "media/OvMediaGroup.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QStackedWidget>

#include <algorithm>

Q_LOGGING_CATEGORY(lcMediaLibWidget, "orvane.ui.medialibrary")

namespace {

// A name filter: "*.ext" is a suffix test, anything else a wildcard
// pattern; both ignore case.
class NameFilter
{
public:
    explicit NameFilter(const QString &pattern)
    {
        const QString tail = pattern.mid(1);
        if (pattern.startsWith(QLatin1Char('*')) && !tail.contains(QRegularExpression(QStringLiteral("[*?\\[]"))))
            m_suffix = tail;
        else
            m_pattern = QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                           QRegularExpression::CaseInsensitiveOption);
    }
    bool matches(const QString &name) const
    {
        if (!m_suffix.isNull())
            return name.endsWith(m_suffix, Qt::CaseInsensitive);
        return m_pattern.match(name).hasMatch();
    }

private:
    QString m_suffix;
    QRegularExpression m_pattern;
};

struct Walk
{
    QList<NameFilter> filters;
    QList<QFileInfo> found;
    bool cut = false;
};

bool nameMatches(const Walk &walk, const QString &name)
{
    for (const NameFilter &filter : walk.filters)
        if (filter.matches(name))
            return true;
    return false;
}

bool byNameIgnoringCase(const QFileInfo &first, const QFileInfo &second)
{
    const QString a = first.fileName();
    const QString b = second.fileName();
    const int order = a.compare(b, Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a < b;
}

// One listing per folder: its matching entries by name, then each of its
// folders in the same order. The listing's own entry types are used, so
// only what is listed is looked at again.
void walkFolder(Walk &walk, const QString &dir, int depth)
{
    QFileInfoList matching;
    QFileInfoList folders;
    QDirIterator entries(dir, QDir::AllEntries | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo entry = entries.fileInfo();
        const QString name = entry.fileName();
        if (nameMatches(walk, name))
            matching.append(entry);
        // A link to a folder may lead out of the tree or round in a loop.
        if (entry.isDir() && !entry.isSymLink())
            folders.append(entry);
    }
    std::sort(matching.begin(), matching.end(), byNameIgnoringCase);
    for (const QFileInfo &entry : matching) {
        if (walk.found.size() >= OvMediaLibWidget::walkEntryLimit) {
            walk.cut = true;
            return;
        }
        walk.found.append(entry);
    }
    std::sort(folders.begin(), folders.end(), byNameIgnoringCase);
    for (const QFileInfo &sub : folders) {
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
    for (const QString &pattern : nameFilters)
        walk.filters.append(NameFilter(pattern));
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

OvMediaLibWidget::OvMediaLibWidget(QWidget *parent)
    : QWidget(parent), ui(new OvMediaLibWidgetUi), m_chooser(std::make_unique<OvFileChooser>(this))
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
    registerPanel();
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
                   RelayoutGrid, LocateItems, ProjectOpened, ProjectClosing, AutoOptimizeChanged, NodeRemoved, NodeAdded,
                   ScreenRegionChosen})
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
