#include "ui/propertypanels/OvPrePlanInfoPage.h"

#include "ui/propertypanels/OvMediaInfoItem.h"
#include "ui/propertypanels/OvShortcutsDlg.h"

#include "commands/PreplanBindMainKV.h"
#include "commands/PreplanModifyPrePlanAttr.h"
#include "commands/PreplanModifyPrePlanEffTime.h"
#include "commands/PreplanModifyPrePlanTimeCode.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/E_MediaType.h"
#include "project/OvProjectManager.h"

#include "command/OvCommandManager.h"
#include "menus/OvMenuManager.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvSafeObjectRegistry.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <tuple>

namespace {
constexpr int insertedInvokeType = 1;
constexpr int programDataType = 1;
constexpr int subProgramDataType = 2;
constexpr int prePlanDataType = 0;
const int followedMessages[] = {OvPrePlanInfoPage::ItemNameChanged, OvPrePlanInfoPage::ItemRemoving,
                                OvPrePlanInfoPage::FileStateChanged};

// Whole milliseconds of the box's seconds; rounded, as 2.3 s is 2299.99... ms
// in binary and must be stored as 2300.
int msOfSeconds(double seconds)
{
    return int(qRound64(seconds * 1000.0));
}
} // namespace

OvPrePlanInfoPage::OvPrePlanInfoPage(QWidget *parent) : QWidget(parent)
{
    setupUi();
    openModeGroup = new QButtonGroup(this);
    openModeGroup->setExclusive(true);
    for (OvUILIB::OvToolButton *button : {btnNormal, btnInsert}) {
        button->setCheckable(true);
        OvUILIB::setRadioStyle(button);
        openModeGroup->addButton(button);
    }
    for (QLineEdit *edit : {lineEdit_proPlanName, static_cast<QLineEdit *>(lineEdit_shortCut)}) {
        edit->setMaxLength(nameLength);
        edit->setTextMargins(8, 0, 0, 0);
    }
    m_fileList = new QListWidget(this);
    m_fileList->setObjectName(QStringLiteral("fileList"));
    m_fileList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_fileList->setFocusPolicy(Qt::NoFocus);
    m_fileList->setFrameShape(QFrame::NoFrame);
    m_fileList->setAutoScroll(true);
    m_fileList->setAutoScrollMargin(16);
    // Every row is as high as the others: the list places them without
    // asking each one.
    m_fileList->setUniformItemSizes(true);
    m_fileList->setStyleSheet(QStringLiteral(
        "QListWidget{background-color:#0B0B0B;border:none;outline:none;}"
        "QListWidget::item{height:32px;background-color:#1D1D1D;margin-bottom:1px;}"
        "QListWidget::item:hover,QListWidget::item:selected,QListWidget::item:selected:!active"
        "{background-color:#223d5d;}"
        // The rows' looks, here once rather than a style sheet per row.
        "OvMediaInfoItem{background-color:transparent;border-color:transparent;}"
        "#OvMediaInfoWidget{border:none;border-bottom:1px solid #FFFFFF;}"
        "#frame{border:none;border-bottom:1px solid #191e2a;}"
        // The name and play time are white, red for a file lost or failed.
        "#label_name,#label_playTime{color:white;}"
        "#label_name[broken=\"true\"],#label_playTime[broken=\"true\"]{color:red;}"));
    verticalLayout_prePlanMediaInfo->addWidget(m_fileList);
    frame_playmode->hide();
    m_fileList->installEventFilter(this);
    m_fileList->viewport()->installEventFilter(this);
    setLoopPeriod(defaultLoopPeriod);
    connectControls();
    for (int id : {ItemSelected, EndModeMenuAsked, AttributesChanged, ProjectClosing, ProjectOpened})
        OvMsgEngine::instance()->subscribe(this, id);
}

OvPrePlanInfoPage::~OvPrePlanInfoPage()
{
    OvMsgEngine::instance()->removeReceiver(this);
    // The rows are children of the list, which goes with the page.
    m_fileRows.clear();
}

void OvPrePlanInfoPage::connectControls()
{
    connect(btn_TimeCodeSend, &QPushButton::clicked, this, &OvPrePlanInfoPage::onTimeCodeSendChanged);
    connect(btn_TimeCodeLoop, &QPushButton::clicked, this, &OvPrePlanInfoPage::onTimeCodeLoopChanged);
    connect(te_timeCodeOffset, &QTimeEdit::editingFinished, this, &OvPrePlanInfoPage::onTimeCodeEditingFinished);
    connect(te_timeCodeLoop, &QTimeEdit::editingFinished, this, &OvPrePlanInfoPage::onTimeCodeLoopEditingFinished);
    connect(dbSpin_OutDuration, &QDoubleSpinBox::editingFinished, this, &OvPrePlanInfoPage::onCutDurationChanged);
    connect(dbSpin_InDuration, &QDoubleSpinBox::editingFinished, this, &OvPrePlanInfoPage::onCutDurationChanged);
    connect(lineEdit_proPlanName, &QLineEdit::editingFinished, this, &OvPrePlanInfoPage::onProPlanNameEditingFinished);
    connect(lineEdit_shortCut, &OvShortcutsDlg::shortcutEditChanged, this,
            &OvPrePlanInfoPage::onShortCutEditingFinished);
    connect(btnNormal, &QPushButton::clicked, this, &OvPrePlanInfoPage::onOpenModeChanged);
    connect(btnInsert, &QPushButton::clicked, this, &OvPrePlanInfoPage::onOpenModeChanged);
    connect(btn_FoldTimeCode, &QPushButton::toggled, this, [this](bool folded) {
        frame_timecode_arg0->setHidden(folded);
        frame_timecode_arg1->setHidden(folded);
    });
    connect(btn_FoldFileList, &QPushButton::toggled, m_fileList, &QWidget::setHidden);
}

qint64 OvPrePlanInfoPage::msOfTime(const QTime &time)
{
    return (qint64(time.hour()) * 3600 + time.minute() * 60 + time.second()) * 1000 + time.msec();
}

QTime OvPrePlanInfoPage::timeOfMs(qint64 ms)
{
    const qint64 seconds = ms / 1000;
    return QTime(int(seconds / 3600), int((seconds % 3600) / 60), int(seconds % 60), int(ms % 1000));
}

void OvPrePlanInfoPage::setTimeCodeOffset(qint64 ms)
{
    const QSignalBlocker blocker(te_timeCodeOffset);
    te_timeCodeOffset->setTime(timeOfMs(ms));
}

void OvPrePlanInfoPage::setLoopPeriod(qint64 ms)
{
    const QSignalBlocker blocker(te_timeCodeLoop);
    te_timeCodeLoop->setTime(timeOfMs(ms));
}

// The rows go from the event loop, as the list lets go of its item
// widgets: a rebuild may come while one of them still handles an event.
void OvPrePlanInfoPage::clearFiles()
{
    m_fileList->clear();
    for (OvMediaInfoItem *row : qAsConst(m_fileRows)) {
        row->hide();
        row->deleteLater();
    }
    m_fileRows.clear();
}

void OvPrePlanInfoPage::followPrePlan(OvPrePlanMediaItem *prePlan)
{
    for (int id : followedMessages)
        OvMsgEngine::instance()->subscribe(this, id, prePlan);
    disconnect(m_shortcutFollow);
    m_shortcutFollow =
        connect(prePlan, &OvPrePlanMediaItem::shortCutChangedSignal, this, &OvPrePlanInfoPage::onShortCutUpdate);
}

void OvPrePlanInfoPage::dropPrePlan()
{
    if (m_currentPrePlan)
        for (int id : followedMessages)
            OvMsgEngine::instance()->unsubscribeSender(this, id, m_currentPrePlan);
    disconnect(m_shortcutFollow);
}

void OvPrePlanInfoPage::showPrePlan(OvPrePlanMediaItem *prePlan)
{
    if (!prePlan)
        return;
    auto *group = dynamic_cast<OvMediaNode *>(prePlan->parent());
    if (group && !group->isVisible())
        return;
    OvProjectManager *projects = OvProjectManager::instance();
    if (!projects || !projects->isProjectOpen()) {
        m_currentPrePlan = prePlan;
        return;
    }
    clearFiles();
    dropPrePlan();
    if (!OvMediaLibraryManager::library() || !OvMediaLibraryManager::library()->isAlive(prePlan))
        return;
    m_currentPrePlan = prePlan;
    followPrePlan(prePlan);
    frame_playmode->setVisible(prePlan->dataType() == programDataType);
    fillFields(prePlan);
    fillFileRows(prePlan);
}

void OvPrePlanInfoPage::fillFields(OvPrePlanMediaItem *prePlan)
{
    const QList<QObject *> blocked{dbSpin_InDuration, dbSpin_OutDuration, btnInsert,           btnNormal,
                                   label_proPlanName, lineEdit_shortCut,  lineEdit_proPlanName, btn_TimeCodeSend};
    for (QObject *control : blocked)
        control->blockSignals(true);
    dbSpin_InDuration->setValue(double(float(prePlan->inDuration()) / 1000.0f));
    dbSpin_OutDuration->setValue(double(float(prePlan->outDuration()) / 1000.0f));
    (prePlan->invokeType() == insertedInvokeType ? btnInsert : btnNormal)->setChecked(true);
    switch (prePlan->dataType()) {
    case programDataType: label_proPlanName->setText(tr("节目名称")); break;
    case subProgramDataType: label_proPlanName->setText(tr("子节目名称")); break;
    case prePlanDataType:
        label_proPlanName->setText(prePlan->createType() != 0 ? tr("主KV名称") : tr("预案名称"));
        break;
    default: label_proPlanName->clear(); break;
    }
    lineEdit_shortCut->setShortcut(prePlan->shortcut());
    lineEdit_proPlanName->setText(prePlan->name());
    btn_TimeCodeSend->setChecked(prePlan->timeCodeSend());
    setTimeCodeOffset(prePlan->timeCodeOffset());
    btn_TimeCodeLoop->setChecked(prePlan->timeCodeLoop());
    setLoopPeriod(prePlan->timeCodeLoopPeriod());
    for (QObject *control : blocked)
        control->blockSignals(false);
}

void OvPrePlanInfoPage::fillFileRows(OvPrePlanMediaItem *prePlan)
{
    // A shown list places every row widget again for each row added; hidden
    // it places them once, when it shows again.
    const bool shown = !m_fileList->isHidden();
    m_fileList->hide();
    addFileRows(prePlan);
    m_fileList->setVisible(shown);
}

void OvPrePlanInfoPage::addFileRows(OvPrePlanMediaItem *prePlan)
{
    OvPrePlanMediaItem::FileRecords records = prePlan->programFiles();
    for (int index = 0; index < records.size(); ++index)
        if (records[index]->mainfile) {
            records.move(index, 0);
            break;
        }
    for (const auto &record : records) {
        if (!OvMediaLibraryManager::library()->itemById(record->resourceid))
            continue;
        // Made in the list's viewport, where the list puts it: a row moved
        // there from the page would take on the new parent's look again.
        auto *row = new OvMediaInfoItem(*record, m_fileList->viewport());
        m_fileRows.append(row);
        row->setPrePlan(prePlan);
        row->setRows(&m_fileRows);
        auto *item = new QListWidgetItem(m_fileList);
        item->setSizeHint(QSize(row->width(), 32));
        m_fileList->setItemWidget(item, row);
    }
}

void OvPrePlanInfoPage::blankFields()
{
    clearFiles();
    label_proPlanName->clear();
    lineEdit_shortCut->setShortcut(QString());
    lineEdit_proPlanName->clear();
    for (QDoubleSpinBox *box : {dbSpin_InDuration, dbSpin_OutDuration}) {
        const QSignalBlocker blocker(box);
        box->setValue(0);
    }
    btn_TimeCodeSend->setChecked(false);
    btn_TimeCodeLoop->setChecked(false);
    setTimeCodeOffset(0);
    setLoopPeriod(defaultLoopPeriod);
}

bool OvPrePlanInfoPage::isShownPrePlan(const void *item) const
{
    return m_currentPrePlan && item == static_cast<const void *>(static_cast<OvMediaItemBase *>(m_currentPrePlan.data()));
}

void OvPrePlanInfoPage::onItemSelected(void *item)
{
    m_currentFile = nullptr;
    // The library's messages carry the item as its media-item base.
    auto *media = static_cast<OvMediaItemBase *>(item);
    const bool alive = media && OvSafeObjectRegistry::instance()->isAlive(media);
    auto *prePlan = alive ? dynamic_cast<OvPrePlanMediaItem *>(media) : nullptr;
    if (prePlan && prePlan->mediaType() == MT_PrePlan) {
        setEnabled(true);
        showPrePlan(prePlan);
        return;
    }
    setEnabled(false);
    blankFields();
}

void OvPrePlanInfoPage::onItemRemoving(void *item)
{
    if (!isShownPrePlan(item))
        return;
    dropPrePlan();
    m_currentFile = nullptr;
    m_currentPrePlan = nullptr;
    clearFiles();
    OvMsgEngine::instance()->sendMessage(ShowSettingPage, std::any(0), true);
}

void OvPrePlanInfoPage::customEvent(QEvent *event)
{
    auto *data = dynamic_cast<OvDataEvent *>(event);
    void *item = data ? data->data() : nullptr;
    switch (int(event->type())) {
    case ProjectOpened: showPrePlan(m_currentPrePlan); break;
    case ProjectClosing: clearFiles(); break;
    case ItemSelected: onItemSelected(item); break;
    case EndModeMenuAsked:
        if (auto *row = static_cast<OvMediaInfoItem *>(item); row && m_fileRows.contains(row)) {
            m_currentFile = row;
            runMenu(buildEndModeMenu(row));
        }
        break;
    case ItemRemoving: onItemRemoving(item); break;
    case ItemNameChanged:
        if (isShownPrePlan(item))
            lineEdit_proPlanName->setText(m_currentPrePlan->name());
        break;
    case FileStateChanged:
    case AttributesChanged:
        if (isShownPrePlan(item))
            showPrePlan(m_currentPrePlan);
        break;
    default: break;
    }
}

// The menu acts on the list's current item, not on the row under the mouse.
bool OvPrePlanInfoPage::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_fileList || watched == m_fileList->viewport()) && event->type() == QEvent::ContextMenu) {
        QListWidgetItem *current = m_fileList->currentItem();
        m_currentFile = current ? qobject_cast<OvMediaInfoItem *>(m_fileList->itemWidget(current)) : nullptr;
        if (m_currentFile)
            runMenu(buildFileMenu(m_currentFile));
    }
    return QWidget::eventFilter(watched, event);
}

// A language switch redraws the texts, the kind label from the pre-plan.
void OvPrePlanInfoPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    retranslateUi();
    if (m_currentPrePlan && isEnabled())
        showPrePlan(m_currentPrePlan);
}

OvDynamicMenu *OvPrePlanInfoPage::buildFileMenu(OvMediaInfoItem *row)
{
    QPointer<OvMediaInfoItem> file(row);
    OvDynamicMenu *menu = OvMenuManager::instance()->createPrePlanSetMenu(
        [file](int) { return !file.isNull(); }, [file](int id) { return file && file->isMenuItemVisible(id); },
        [file](int id) { return file && file->isMenuItemChecked(id); },
        [file](int id) {
            if (file)
                file->onMenuAction(id);
        });
    addJumpTargets(menu, row);
    return menu;
}

OvDynamicMenu *OvPrePlanInfoPage::buildEndModeMenu(OvMediaInfoItem *row)
{
    QPointer<OvMediaInfoItem> file(row);
    OvDynamicMenu *menu = OvMenuManager::instance()->createPrePlanEndMenu(
        [file](int) { return !file.isNull(); }, [file](int id) { return file && file->isMenuItemVisible(id); },
        [file](int id) { return file && file->isMenuItemChecked(id); },
        [file](int id) {
            if (file)
                file->onMenuAction(id);
        });
    addJumpTargets(menu, row);
    return menu;
}

// The jump targets come from the media manager when the menu is built; the
// row keeps their GUIDs by index, so the chosen entry names its pre-plan
// however many there are.
void OvPrePlanInfoPage::addJumpTargets(OvDynamicMenu *menu, OvMediaInfoItem *row)
{
    const auto targets = OvMediaInfoItem::jumpTargets();
    QStringList guids;
    guids.reserve(targets.size());
    for (const auto &target : targets)
        guids.append(target.second);
    // Before the entries: adding one asks the row whether it is visible.
    row->setJumpTargets(guids, OvMediaInfoItem::prePlanCount());
    for (int index = 0; index < targets.size(); ++index)
        menu->addItem(OvMediaInfoItem::ChosenPrePlanMenu, OvMediaInfoItem::firstTargetAction + index, 1,
                      targets[index].first, QString(), QString(), true);
}

void OvPrePlanInfoPage::runMenu(OvDynamicMenu *menu)
{
    if (!menu)
        return;
    menu->execAt(QCursor::pos());
    delete menu;
}

void OvPrePlanInfoPage::onProPlanNameEditingFinished()
{
    if (!m_currentPrePlan || !lineEdit_proPlanName->isModified())
        return;
    lineEdit_proPlanName->setModified(false);
    if (!OvMediaLibraryManager::library() || !OvMediaLibraryManager::library()->isAlive(m_currentPrePlan))
        return;
    const QString text = lineEdit_proPlanName->text();
    if (text.isEmpty()) {
        lineEdit_proPlanName->setText(m_currentPrePlan->name());
        return;
    }
    OvCMD::executeCommand(std::make_shared<CmdImpl::Preplan::ModifyPrePlanAttr>(
        m_currentPrePlan->safeId(), text, QList<st_ProgramFileInfoStru>(), m_currentPrePlan->invokeType()));
}

void OvPrePlanInfoPage::onShortCutEditingFinished(const QString &text)
{
    if (m_currentPrePlan)
        OvCMD::executeCommand(std::make_shared<CmdImpl::Preplan::BindMainKV>(m_currentPrePlan, text));
}

void OvPrePlanInfoPage::onShortCutUpdate(const QString &text)
{
    lineEdit_shortCut->setShortcut(text);
}

void OvPrePlanInfoPage::onOpenModeChanged()
{
    if (!m_currentPrePlan)
        return;
    OvCMD::executeCommand(std::make_shared<CmdImpl::Preplan::ModifyPrePlanAttr>(
        m_currentPrePlan->safeId(), m_currentPrePlan->name(), QList<st_ProgramFileInfoStru>(),
        btnInsert->isChecked() ? insertedInvokeType : 0));
}

void OvPrePlanInfoPage::onCutDurationChanged()
{
    if (!m_currentPrePlan)
        return;
    OvCMD::executeCommand(std::make_shared<CmdImpl::Preplan::ModifyPrePlanEffTime>(
        m_currentPrePlan->safeId(), msOfSeconds(dbSpin_InDuration->value()), msOfSeconds(dbSpin_OutDuration->value())));
}

// The time-code sender hears of a change once the command has stored it, so
// it never runs ahead of the record; every command carries all four settings.
void OvPrePlanInfoPage::onTimeCodeSendChanged()
{
    if (!m_currentPrePlan)
        return;
    OvPrePlanMediaItem *prePlan = m_currentPrePlan;
    const bool send = btn_TimeCodeSend->isChecked();
    OvCMD::executeCommand(std::make_shared<CmdImpl::Preplan::ModifyPrePlanTimeCode>(
        prePlan, send, msOfTime(te_timeCodeOffset->time()), prePlan->timeCodeLoop(), prePlan->timeCodeLoopPeriod()));
    OvMsgEngine::instance()->sendMessage(TimeCodeSendChanged, std::make_tuple(send, prePlan), false);
}

void OvPrePlanInfoPage::onTimeCodeEditingFinished()
{
    if (!m_currentPrePlan)
        return;
    OvPrePlanMediaItem *prePlan = m_currentPrePlan;
    const qint64 offset = msOfTime(te_timeCodeOffset->time());
    OvCMD::executeCommand(std::make_shared<CmdImpl::Preplan::ModifyPrePlanTimeCode>(
        prePlan, btn_TimeCodeSend->isChecked(), offset, prePlan->timeCodeLoop(), prePlan->timeCodeLoopPeriod()));
    OvMsgEngine::instance()->sendMessage(TimeCodeOffsetChanged, std::make_tuple(offset, prePlan), false);
}

void OvPrePlanInfoPage::sendTimeCodeLoop()
{
    if (!m_currentPrePlan)
        return;
    OvPrePlanMediaItem *prePlan = m_currentPrePlan;
    const qint64 period = msOfTime(te_timeCodeLoop->time());
    const bool loop = btn_TimeCodeLoop->isChecked();
    OvCMD::executeCommand(std::make_shared<CmdImpl::Preplan::ModifyPrePlanTimeCode>(
        prePlan, prePlan->timeCodeSend(), prePlan->timeCodeOffset(), loop, period));
    OvMsgEngine::instance()->sendMessage(TimeCodeLoopChanged, std::make_tuple(period, loop, prePlan), false);
}

void OvPrePlanInfoPage::onTimeCodeLoopChanged()
{
    sendTimeCodeLoop();
}

void OvPrePlanInfoPage::onTimeCodeLoopEditingFinished()
{
    sendTimeCodeLoop();
}

OvPrePlanMediaItem *OvPrePlanInfoPage::currentPrePlan() const
{
    return m_currentPrePlan;
}
