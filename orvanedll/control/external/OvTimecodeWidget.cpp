#include "control/external/OvTimecodeWidget.h"

#include "control/external/OvTimeCodeListSetDlgSeam.h"
#include "control/external/OvTimecodePage.h"
#include "control/external/OvTimecodePrePlanOrderListDelegate.h"
#include "control/external/OvTimecodePrePlanOrderListModel.h"
#include "control/external/OvTimecodeToolBox.h"
#include "control/external/OvTimecodeToolBoxButton.h"

#include "commands/OvTimeCodeManager.h"
#include "commands/TimeCodeAddOrder.h"
#include "commands/TimeCodeDeleteOrder.h"
#include "commands/TimeCodeSetOrder.h"
#include "media/OvMediaItemBase.h"
#include "ui/settings/OvTimeCodeMessages.h"

#include "command/OvCommandManager.h"
#include "dialogs/OvDialogContentBase.h"
#include "dialogs/OvFrameDialog.h"
#include "dialogs/OvTipDlg.h"
#include "logging/OvLogging.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObject.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace TimecodePanel {
constexpr qint64 dayMs = 24 * 3600 * 1000;

QLabel *headerLabel(const char *name, int points, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumHeight(50);
    QFont font(QStringLiteral("微软雅黑"));
    font.setPointSize(points);
    label->setFont(font);
    return label;
}
} // namespace TimecodePanel

using TimecodePanel::headerLabel;

OvTimecodeWidget::OvTimecodeWidget(QWidget *parent) : QWidget(parent)
{
    buildUi();
    if (OvConfiger::instance()->getConfigInt(QStringLiteral("TimeCodeMode")) == LTC)
        m_type->setText(tcModeName(LTC));
    connect(m_toolBox, &OvTimecodeToolBox::addItemAction, this, &OvTimecodeWidget::onAddOrderAction);
    connect(m_toolBox, &OvTimecodeToolBox::deleteItemAction, this, &OvTimecodeWidget::onDeleteOrderAction);
    connect(m_toolBox, &OvTimecodeToolBox::editItemAction, this, &OvTimecodeWidget::onEditOrderAction);
    connect(m_toolBox, &OvTimecodeToolBox::usefulItemIndexChanged, this, &OvTimecodeWidget::onUsefullItemIndexChanged);
    // The manager marks the playing entry through highlightEntry, so its
    // currentTimeCodePreplanChanged needs no connection here.
    OvTimeCodeManager *manager = OvTimeCodeManager::instance();
    connect(manager, &OvTimeCodeManager::timeCodeStringChanged, this, &OvTimecodeWidget::onTimeCodeStringChanged);
    connect(manager, &OvTimeCodeManager::ordersLoaded, this, &OvTimecodeWidget::onTimeCodePrreplansLoaded);
    connect(manager, &OvTimeCodeManager::timeCodePreplansCleared, this, &OvTimecodeWidget::onTimeCodePreplansCleared);
    manager->setPanel(this);
    // A panel made while a project is open shows its sequences at once.
    if (!manager->orders().isEmpty()) {
        onTimeCodePrreplansLoaded();
        m_toolBox->setUsefulIndex(manager->orderInUse());
    }
    OvMsgEngine::instance()->subscribe(this, MsgTimeCodeSourceChanged);
}

OvTimecodeWidget::~OvTimecodeWidget()
{
    OvMsgEngine::instance()->unsubscribe(this, MsgTimeCodeSourceChanged);
    OvTimeCodeManager *manager = OvTimeCodeManager::instance();
    if (manager->panel() == this)
        manager->setPanel(nullptr);
}

void OvTimecodeWidget::buildUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OvTimecodeWidget"));
    resize(374, 356);
    setWindowTitle(QStringLiteral("OvTimecodeWidget"));
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *header = new QHBoxLayout;
    header->setObjectName(QStringLiteral("horizontalLayout"));
    header->setSpacing(8);
    m_type = headerLabel("lbType", 16, QStringLiteral("MTC"), this);
    m_type->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_timeCode = headerLabel("lbTimeCode", 24, TimeCodePreplan__::invalidMomentText, this);
    header->addStretch();
    header->addWidget(m_type);
    header->addWidget(m_timeCode);
    header->addStretch();
    outer->addLayout(header);
    auto *span = new QLabel(this);
    span->setObjectName(QStringLiteral("lbSpan"));
    span->setFixedHeight(2);
    outer->addWidget(span);
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_scrollArea->setStyleSheet(QStringLiteral("background:#1d1d1d;border:none"));
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setGeometry(0, 0, 374, 302);
    auto *inner = new QVBoxLayout(contents);
    inner->setObjectName(QStringLiteral("verticalLayout"));
    inner->setSpacing(0);
    inner->setContentsMargins(0, 0, 0, 0);
    m_toolBox = new OvTimecodeToolBox(contents);
    m_toolBox->setObjectName(QStringLiteral("toolbox"));
    inner->addWidget(m_toolBox);
    inner->addStretch();
    m_scrollArea->setWidget(contents);
    outer->addWidget(m_scrollArea, 1);
    span->setStyleSheet(QStringLiteral("background:#0b0b0b;"));
    m_toolBox->setAttribute(Qt::WA_StyledBackground);
    // The bars draw their own ground; the pages' free area is dark.
    m_toolBox->setStyleSheet(QStringLiteral("*{background:#0b0b0b;}"));
    m_type->setStyleSheet(QStringLiteral(
        "background:#1d1d1d;color:#eeeeee;font-family: 微软雅黑;font-size: 16pt; padding-right:12px;"));
    m_timeCode->setStyleSheet(
        QStringLiteral("background:#1d1d1d;color:#8befdb;font-family: 微软雅黑;font-size: 24pt; "));
    // The time changes with every frame: a label of fixed size asks nothing
    // of the layouts around the panel when its text does.
    m_timeCode->ensurePolished();
    const QFontMetrics metrics(m_timeCode->font());
    m_timeCode->setFixedSize(metrics.horizontalAdvance(QStringLiteral("00:00:00:000")) + metrics.averageCharWidth(),
                             std::max(50, metrics.height()));
}

QString OvTimecodeWidget::typeText() const { return m_type->text(); }

QString OvTimecodeWidget::timeCodeText() const { return m_timeCode->text(); }

QString OvTimecodeWidget::tcModeName(int source)
{
    switch (source) {
    case MTC: return QStringLiteral("MTC");
    case LTC: return QStringLiteral("LTC");
    default: return QStringLiteral("TC");
    }
}

QString OvTimecodeWidget::itemTitle(const TimeCodePreplansOrder__ &order)
{
    return tr("%1[%2个]").arg(order.name).arg(order.preplans.size());
}

QString OvTimecodeWidget::getPreplanName(const QString &prePlanGuid)
{
    return TimeCodePreplan__::displayName(prePlanGuid);
}

QPixmap OvTimecodeWidget::getPreplanThumb(const QString &prePlanGuid)
{
    const auto *item = prePlanGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvMediaItemBase>(prePlanGuid);
    return item ? item->displayThumbnail() : QPixmap();
}

QList<TimecodePrePlanListItem__> OvTimecodeWidget::genListViewModelData(const QVector<TimeCodePreplan__> &entries)
{
    QList<TimecodePrePlanListItem__> rows;
    rows.reserve(entries.size());
    for (const TimeCodePreplan__ &entry : entries) {
        TimecodePrePlanListItem__ row;
        row.timeText = entry.momentString();
        row.thumbnail = fitThumbnail(getPreplanThumb(entry.resourceid));
        row.name = entry.name;
        rows.append(row);
    }
    return rows;
}

QList<TimecodePrePlanListItem__> OvTimecodeWidget::genListViewModelData_rand(int count)
{
    QList<TimecodePrePlanListItem__> rows;
    if (count <= 0)
        return rows;
    QRandomGenerator *random = QRandomGenerator::global();
    const int playing = int(random->bounded(quint32(count)));
    for (int i = 1; i <= count; ++i) {
        TimecodePrePlanListItem__ row;
        row.name = tr("预案#%1").arg(i);
        const int hour = int(random->bounded(24u));
        const int minute = int(random->bounded(60u));
        const int second = int(random->bounded(60u));
        row.timeText = tr("%1:%2:%3").arg(hour).arg(minute).arg(second);
        row.playing = i - 1 == playing;
        rows.append(row);
    }
    return rows;
}

OvTimecodePage *OvTimecodeWidget::createPage(const TimeCodePreplansOrder__ &order) const
{
    // Made under the tool box: a page given its parent only once built has
    // its whole tree styled again.
    return new OvTimecodePage(genListViewModelData(order.preplans), rowHeight, m_toolBox);
}

OvTimecodePage *OvTimecodeWidget::createPage_rand(int count) const
{
    return new OvTimecodePage(genListViewModelData_rand(count), rowHeight, m_toolBox);
}

OvTimecodePage *OvTimecodeWidget::page(int index) const
{
    return qobject_cast<OvTimecodePage *>(m_toolBox->itemWidget(index));
}

OvTimecodePrePlanOrderListModel *OvTimecodeWidget::pageModel(int index) const
{
    OvTimecodePage *shown = page(index);
    return shown ? shown->model() : nullptr;
}

QListView *OvTimecodeWidget::pageView(int index) const
{
    OvTimecodePage *shown = page(index);
    return shown ? shown->view() : nullptr;
}

// Makes the item current and scrolls its header into view.
void OvTimecodeWidget::showItem(int index)
{
    m_toolBox->setCurrentIndex(index);
    OvTimecodeToolBoxButton *button = m_toolBox->itemButton(index);
    if (!button)
        return;
    m_toolBox->layout()->activate();
    m_scrollArea->widget()->layout()->activate();
    m_scrollArea->ensureWidgetVisible(button, 0, 50);
}

void OvTimecodeWidget::addToolBoxItem(const TimeCodePreplansOrder__ &order)
{
    m_toolBox->addItem(createPage(order), itemTitle(order));
    showItem(m_toolBox->count() - 1);
}

void OvTimecodeWidget::setToolBoxItem(int index, const TimeCodePreplansOrder__ &order)
{
    OvTimecodePage *edited = page(index);
    if (!edited) {
        qCDebug(lcOrvane) << "OvTimecodeWidget::setToolBoxItem -> list is null:" << index;
        return;
    }
    OvTimecodePrePlanOrderListModel *model = edited->model();
    const TimecodePrePlanListItem__ playing = model->playingItem();
    edited->setRows(genListViewModelData(order.preplans));
    if (index == OvTimeCodeManager::instance()->orderInUse())
        model->markPlaying(playing);
    model->reset();
    OvTimecodeToolBoxButton *button = m_toolBox->itemButton(index);
    if (!button) {
        qCDebug(lcOrvane) << "OvTimecodeWidget::OvTimecodeToolBoxButton -> btn is null:" << index;
        return;
    }
    button->setTitle(itemTitle(order));
    showItem(index);
}

void OvTimecodeWidget::highlightEntry(int order, int entry)
{
    if (order >= 0) {
        onCurrentTimeCodePreplanChanged(order, entry);
        return;
    }
    // No sequence in use: nothing of any page plays.
    for (int index = 0; index < m_toolBox->count(); ++index) {
        if (OvTimecodePrePlanOrderListModel *model = pageModel(index)) {
            model->clearPlaying();
            model->reset();
        }
    }
}

void OvTimecodeWidget::onCurrentTimeCodePreplanChanged(int order, int entry)
{
    if (!page(order)) {
        qCDebug(lcOrvane) << "OvTimecodeWidget::onCurrentTimeCodePreplanChanged -> list is null:" << order;
        return;
    }
    OvTimecodePrePlanOrderListModel *model = pageModel(order);
    if (!model) {
        qCDebug(lcOrvane) << "OvTimecodeWidget::onCurrentTimeCodePreplanChanged -> model is null:" << order;
        return;
    }
    model->setModelPlayingIndex(entry);
    model->reset();
}

void OvTimecodeWidget::onUsefullItemIndexChanged(int index)
{
    if (index == -1)
        highlightEntry(-1, -1);
    OvTimeCodeManager::instance()->setOrderInUse(index);
}

void OvTimecodeWidget::onTimeCodeStringChanged(int source, const QString &text)
{
    if (source != OvConfiger::instance()->getConfigInt(QStringLiteral("TimeCodeMode")))
        return;
    m_type->setText(tcModeName(source));
    m_timeCode->setText(text);
}

void OvTimecodeWidget::customEvent(QEvent *event)
{
    if (event->type() != QEvent::Type(MsgTimeCodeSourceChanged))
        return;
    const auto *source = static_cast<OvAnyDataEvent *>(event)->valueAs<OvTimeCodeMessages::Source>();
    if (!source) {
        qCDebug(lcOrvane) << "OvTimecodeWidget::customEvent -> the time-code source message carries no source";
        return;
    }
    m_type->setText(tcModeName(source->timeCodeMode));
    m_timeCode->setText(TimeCodePreplan__::invalidMomentText);
}

void OvTimecodeWidget::onTimeCodePrreplansLoaded()
{
    m_toolBox->clear();
    for (const TimeCodePreplansOrder__ &order : OvTimeCodeManager::instance()->orders())
        m_toolBox->addItem(createPage(order), itemTitle(order));
    showItem(0);
}

void OvTimecodeWidget::onTimeCodePreplansCleared()
{
    m_toolBox->clear();
    m_timeCode->setText(TimeCodePreplan__::invalidMomentText);
}

// ------------------------------------------------------------- conversions

TimeCodePreplansOrder__ OvTimecodeWidget::toTimeCodePreplansOrder(const st_TimeCodeSequenceStru &record)
{
    TimeCodePreplansOrder__ order(record.name, record.guid.isEmpty() ? createGuid() : record.guid);
    order.preplans.reserve(record.items.size());
    for (const st_TimeCodeSequenceStru::Item &item : record.items) {
        TimeCodePreplan__ entry;
        entry.resourceid = item.preplanGuid;
        entry.name = getPreplanName(item.preplanGuid);
        if (item.timeMs != -1) {
            // As a 32-bit count, wrapped into one day.
            qint64 ofDay = qint64(qint32(item.timeMs)) % TimecodePanel::dayMs;
            if (ofDay < 0)
                ofDay += TimecodePanel::dayMs;
            entry.setMomentMs(quint32(ofDay));
        }
        order.preplans.append(entry);
    }
    order.sortByMoment();
    return order;
}

st_TimeCodeSequenceStru OvTimecodeWidget::toTimeCodeSequenceInfo(const TimeCodePreplansOrder__ &order)
{
    st_TimeCodeSequenceStru record;
    record.name = order.name;
    record.guid = order.guid;
    for (const TimeCodePreplan__ &entry : order.preplans)
        record.items.append({entry.resourceid, entry.isValidMoment() ? qint64(entry.momentMs()) : -1});
    return record;
}

// ----------------------------------------------------------------- actions

bool OvTimecodeWidget::runSequenceDialog(const QString &title, const QString &previousName,
                                         st_TimeCodeSequenceStru &record)
{
    OvDialogContentBase *body = OvTimeCodeListSetDlgSeam::create(previousName);
    if (!body) {
        qCDebug(lcOrvane) << "OvTimecodeWidget::runSequenceDialog ->" << OvTimeCodeListSetDlgSeam::missingText();
        return false;
    }
    OvFrameDialog dialog(title, body, OvFrameDialog::StandardButtons(OvFrameDialog::Ok | OvFrameDialog::Cancel), this);
    dialog.initDialog(&record);
    if (dialog.exec() != OvFrameDialog::Ok)
        return false;
    // An edit keeps only the rows the operator left.
    record.items.clear();
    dialog.getResult(&record);
    return true;
}

void OvTimecodeWidget::onAddOrderAction(int)
{
    st_TimeCodeSequenceStru record;
    record.name = OvTimeCodeManager::instance()->newOrderName();
    if (!runSequenceDialog(tr("新建时间序列码"), QString(), record))
        return;
    OvCMD::executeCommand(std::make_shared<CmdImpl::TimeCodeCommand::AddOrder>(toTimeCodePreplansOrder(record)));
}

void OvTimecodeWidget::onEditOrderAction(int index)
{
    st_TimeCodeSequenceStru record = toTimeCodeSequenceInfo(OvTimeCodeManager::instance()->timeCodePreplansOrder(index));
    if (!runSequenceDialog(tr("编辑时间序列码"), record.name, record))
        return;
    OvCMD::executeCommand(std::make_shared<CmdImpl::TimeCodeCommand::SetOrder>(toTimeCodePreplansOrder(record)));
}

void OvTimecodeWidget::onDeleteOrderAction(int index)
{
    const auto answer = OvTipDlg::question(this, tr("删除"), tr("是否确定删除当前预案序列?"),
                                           OvFrameDialog::StandardButtons(OvFrameDialog::Yes | OvFrameDialog::No),
                                           OvFrameDialog::NoButton);
    // Only a Yes deletes: closing the box keeps the sequence.
    const QVector<TimeCodePreplansOrder__> &orders = OvTimeCodeManager::instance()->orders();
    if (answer != OvFrameDialog::Yes || index < 0 || index >= orders.size())
        return;
    OvCMD::executeCommand(std::make_shared<CmdImpl::TimeCodeCommand::DeleteOrder>(orders.at(index).guid));
}
