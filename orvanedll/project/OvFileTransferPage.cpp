#include "project/OvFileTransferPage.h"

#include "project/OvFileTransferProgressItem.h"
#include "project/OvFileTransferTopLevelItem.h"

#include "logging/OvLogging.h"
#include "media/OvMediaItemBase.h"
#include "media/OvMediaManager.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "network/link/OvNetData.h"
#include "shell/OvSDNetwork.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <tuple>

namespace {

constexpr int rowHeight = 32;

// The picture of the library's media item that plays exactly this path.
QPixmap thumbnailOf(const QString &path)
{
    OvMediaManager *media = OvMediaManager::instance();
    if (!media)
        return QPixmap();
    for (OvMediaItemBase *item : media->mediaItemsOfType(-1))
        if (item && item->path() == path)
            return item->thumbnail();
    return QPixmap();
}

QString targetTitle(const QString &peer)
{
    const OvNetData record = OvSDNetwork::isInstalled() ? OvSDNetwork::shared()->nodeData(peer) : OvNetData();
    return QStringLiteral("IP: ") + record.address.toString() + QLatin1Char('(') + OvNetData::roleName(record.role)
           + QLatin1Char(')');
}

} // namespace

OvFileTransferPage::OvFileTransferPage(QWidget *parent) : OvDialogContentBase(parent), m_tree(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("OvFileTransferPage"));
    resize(283, 458);
    m_tree->setColumnCount(1);
    m_tree->setHeaderHidden(true);
    m_tree->setStyleSheet(QStringLiteral(
        "QTreeWidget{background:#0B0B0B;border:none;}"
        "QTreeWidget::item{margin:1px;}"
        "QTreeWidget::branch:has-children:!has-siblings:closed,QTreeWidget::branch:closed:has-children:has-siblings"
        "{image:url(:/groupnavi/Resources/GroupNavi/btn_closefile1.png);}"
        "QTreeWidget::branch:open:has-children:!has-siblings,QTreeWidget::branch:open:has-children:has-siblings"
        "{image:url(:/groupnavi/Resources/GroupNavi/btn_openfile3.png);}"));
    m_tree->expandAll();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
    OvMsgEngine *bus = OvMsgEngine::instance();
    for (int id : {ProjectClosing, FilesQueued, JobEnded, QueueEmpty, Progress, TransfersStart})
        bus->subscribe(this, id);
}

OvFileTransferPage::~OvFileTransferPage()
{
    OvMsgEngine::instance()->removeReceiver(this);
}

void OvFileTransferPage::getFixedSize(int &width, int &height)
{
    width = this->width();
    height = this->height();
}

void OvFileTransferPage::customEvent(QEvent *event)
{
    const int id = int(event->type());
    if (id == ProjectClosing || id == TransfersStart) {
        clear();
        return;
    }
    auto *any = dynamic_cast<OvAnyDataEvent *>(event);
    if (!any)
        return;
    if (id == FilesQueued) {
        if (const auto *value = any->valueAs<std::tuple<QString, QStringList>>())
            filesQueued(std::get<0>(*value), std::get<1>(*value));
    } else if (id == JobEnded) {
        if (const auto *value = any->valueAs<std::tuple<QString, QString, bool, int>>())
            fileEnded(std::get<0>(*value), std::get<1>(*value), std::get<2>(*value), std::get<3>(*value));
    } else if (id == QueueEmpty) {
        if (const auto *value = any->valueAs<std::tuple<QString>>())
            queueEmpty(std::get<0>(*value));
    } else if (id == Progress) {
        if (const auto *value = any->valueAs<std::tuple<QString, QString, quint64, quint64>>())
            updateProgressValue(std::get<0>(*value), std::get<1>(*value), std::get<2>(*value), std::get<3>(*value));
    }
}

void OvFileTransferPage::clear()
{
    m_tree->clear();
    m_records.clear();
    m_states.clear();
    m_complete = false;
}

QTreeWidgetItem *OvFileTransferPage::targetRow(const QString &peer) const
{
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_tree->topLevelItem(i);
        if (item->data(0, Qt::UserRole).toString() == peer)
            return item;
    }
    return nullptr;
}

OvFileTransferTopLevelItem *OvFileTransferPage::targetWidget(const QString &peer) const
{
    QTreeWidgetItem *row = targetRow(peer);
    return row ? qobject_cast<OvFileTransferTopLevelItem *>(m_tree->itemWidget(row, 0)) : nullptr;
}

QTreeWidgetItem *OvFileTransferPage::addTargetRow(const QString &peer)
{
    auto *item = new QTreeWidgetItem;
    item->setData(0, Qt::UserRole, peer);
    item->setSizeHint(0, QSize(0, rowHeight));
    m_tree->addTopLevelItem(item);
    item->setFirstColumnSpanned(true);
    m_tree->setItemWidget(item, 0, new OvFileTransferTopLevelItem(targetTitle(peer)));
    item->setExpanded(true);
    return item;
}

OvFileTransferRecordPtr OvFileTransferPage::recordOf(const QString &peer, const QString &path) const
{
    for (const OvFileTransferRecordPtr &record : m_records.value(peer))
        if (record->path == path)
            return record;
    return nullptr;
}

void OvFileTransferPage::filesQueued(const QString &peer, const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    m_complete = false;
    QTreeWidgetItem *target = targetRow(peer);
    if (target)
        setTargetState(peer, OvFileTransferRecord::Moving, QString());
    else
        target = addTargetRow(peer);
    for (const QString &path : paths) {
        if (recordOf(peer, path))
            continue;
        auto record = std::make_shared<OvFileTransferRecord>();
        record->path = path;
        record->thumbnail = thumbnailOf(path);
        addChildItem(record, target);
    }
}

QTreeWidgetItem *OvFileTransferPage::addChildItem(const OvFileTransferRecordPtr &record, QTreeWidgetItem *target)
{
    const QString peer = target->data(0, Qt::UserRole).toString();
    for (int i = 0; i < target->childCount(); ++i) {
        auto *widget = qobject_cast<OvFileTransferProgressItem *>(m_tree->itemWidget(target->child(i), 0));
        if (widget && widget->record() && widget->record()->path == record->path)
            return target->child(i);
    }
    if (!recordOf(peer, record->path)) {
        m_records[peer].append(record);
        m_states[peer][record] = OvFileTransferRecord::Moving;
    }
    auto *child = new QTreeWidgetItem(target);
    child->setSizeHint(0, QSize(0, rowHeight));
    record->treeItem = child;
    auto *widget = new OvFileTransferProgressItem(record, m_tree);
    m_tree->setItemWidget(child, 0, widget);
    child->setFirstColumnSpanned(true);
    record->widget = widget;
    return child;
}

void OvFileTransferPage::fileEnded(const QString &peer, const QString &path, bool well, int code)
{
    if (well) {
        updateProgressValue(peer, path, 100, 0);
        setFileState(peer, path, OvFileTransferRecord::Done);
        return;
    }
    if (const OvFileTransferRecordPtr record = recordOf(peer, path)) {
        record->failed = true;
        if (record->widget)
            record->widget->setRecord(record);
    }
    static const QMap<int, int> stateOfCode = {{0, OvFileTransferRecord::Failed},
                                               {1, OvFileTransferRecord::NoSpace},
                                               {2, OvFileTransferRecord::CannotCreate},
                                               {3, OvFileTransferRecord::TimedOut}};
    if (stateOfCode.contains(code))
        setFileState(peer, path, stateOfCode.value(code));
}

void OvFileTransferPage::setFileState(const QString &peer, const QString &path, int state)
{
    if (!m_states.contains(peer))
        return;
    for (auto &entry : m_states[peer]) {
        if (entry.first->path == path)
            entry.second = state;
    }
    if (const OvFileTransferRecordPtr record = recordOf(peer, path)) {
        record->state = state;
        if (record->widget)
            record->widget->setRecord(record);
    }
}

void OvFileTransferPage::queueEmpty(const QString &peer)
{
    if (!m_states.contains(peer))
        return;
    int state = OvFileTransferRecord::Done;
    for (const auto &entry : m_states.value(peer)) {
        if (entry.second != OvFileTransferRecord::Done) {
            state = entry.second == OvFileTransferRecord::NoSpace ? OvFileTransferRecord::NoSpace
                                                                   : OvFileTransferRecord::Failed;
            break;
        }
    }
    setTargetState(peer, state, QString());
}

void OvFileTransferPage::setTargetState(const QString &peer, int state, const QString &text)
{
    OvFileTransferTopLevelItem *widget = targetWidget(peer);
    if (!widget)
        return;
    widget->setState(state, text);
    if (state == OvFileTransferRecord::Done) {
        m_complete = true;
        Q_EMIT transferCompleteSignal();
    }
}

void OvFileTransferPage::updateProgressValue(const QString &peer, const QString &path, quint64 progress, quint64 speed)
{
    if (const OvFileTransferRecordPtr record = recordOf(peer, path)) {
        qCDebug(lcOrvane).noquote() << "OvFileTransferPage::updateProgressValue" << __LINE__ << "\t progress===" << progress
                                    << "\t speed===" << speed;
        record->progress = progress;
        record->speed = speed;
        if (record->widget)
            record->widget->setRecord(record);
    }
    const float megabytes = float(speed) / 1024 / 1024;
    setTargetState(peer, OvFileTransferRecord::Moving, QString::asprintf("%.2fMb/s", double(megabytes)));
}
