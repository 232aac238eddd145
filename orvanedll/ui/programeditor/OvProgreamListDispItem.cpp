#include "ui/programeditor/OvProgreamListDispItem.h"

#include "ui/programeditor/OvContainerListViewWidget.h"
#include "ui/mainwindow/OvLineEdit.h"

#include "commands/MediaRename.h"
#include "commands/OvUserCallerImpl.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaManager.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "command/OvCommandManager.h"
#include "dialogs/OvTipDlg.h"
#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvSafeObject.h"
#include "shell/OvShortCutHandler.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QHBoxLayout>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QListWidgetItem>
#include <QSpacerItem>
#include <QStyle>
#include <QTimer>

namespace {

const QString projectPictures = QStringLiteral(":/project/Resources/project/");
// A row's pictures are shared: thousands of rows decode each strip once.
const QImage &sharedPicture(const QString &path)
{
    static QHash<QString, QImage> pictures;
    auto found = pictures.find(path);
    if (found == pictures.end())
        found = pictures.insert(path, QImage(path));
    return found.value();
}

bool isBroken(const OvMediaItemBase *item)
{
    return item && (item->sourceState() == SS_Missing || item->initState() == IS_Failed);
}

QLabel *fixedLabel(QWidget *parent, const char *name, int width, int height)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFixedSize(width, height);
    return label;
}

OvToolButton *rowButton(QWidget *parent, const char *name, const QString &tip)
{
    auto *button = new OvToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(22, 22);
    button->setToolTip(tip);
    button->hide();
    return button;
}

} // namespace

OvProgreamListDispItem::OvProgreamListDispItem(QListWidgetItem *entry, QWidget *page)
    : OvProgramLibItemWidget(page), m_entry(entry)
{
    buildForm();
    m_buttons->show();
}

OvProgreamListDispItem::~OvProgreamListDispItem()
{
    delete m_entry;
}

void OvProgreamListDispItem::buildForm()
{
    setObjectName(QStringLiteral("OvProgreamListDispItem"));
    resize(608, rowHeight);
    setFixedHeight(rowHeight);
    // The looks come from the page's style sheet: a sheet of its own on each
    // of thousands of rows makes every one of them restyle on its own.
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(9);
    layout->setContentsMargins(15, 0, 0, 0);
    m_useFlag = fixedLabel(this, "useflg", 18, 15);
    m_thumbnail = fixedLabel(this, "thumbl", 48, 28);
    m_name = fixedLabel(this, "name", 145, rowHeight);
    m_kvShortcut = fixedLabel(this, "kvshortcut", 18, 14);
    m_shortcut = fixedLabel(this, "shortcut", 22, 22);
    m_shortcut->setAlignment(Qt::AlignCenter);
    // The pictures and the key texts take no pointer of their own: the row
    // gets it at once, as it does over its empty parts.
    for (QLabel *passive : {m_useFlag, m_thumbnail, m_kvShortcut, m_shortcut})
        passive->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_buttons = new QFrame(this);
    m_buttons->setObjectName(QStringLiteral("frame"));
    auto *buttons = new QHBoxLayout(m_buttons);
    buttons->setSpacing(0);
    buttons->setContentsMargins(0, 0, 0, 0);
    m_insert = rowButton(m_buttons, "insert", tr("插播"));
    m_push = rowButton(m_buttons, "push", tr("调用"));
    m_push->setIconSize(QSize(16, 16));
    m_revoke = rowButton(m_buttons, "revoke", tr("停用"));
    for (OvToolButton *button : {m_insert, m_push, m_revoke})
        buttons->addWidget(button);
    for (QWidget *child : std::initializer_list<QWidget *>{m_useFlag, m_thumbnail, m_name, m_kvShortcut,
                                                            m_shortcut, m_buttons})
        layout->addWidget(child);
    layout->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    setStateColour(false);
}

void OvProgreamListDispItem::setItem(OvMediaItemBase *item)
{
    OvProgramLibItemWidget::setItem(item);
    if (!item)
        return;
    if (auto *prePlan = qobject_cast<OvPrePlanMediaItem *>(item); prePlan && item->mediaType() == MT_PrePlan)
        bindPrePlan(prePlan);
    connect(item, &OvMediaItemBase::thumbnailChangedSignal, this, &OvProgreamListDispItem::onItemThumbChanged,
            Qt::QueuedConnection);
    connect(item, &OvMediaItemBase::nameChanged, this, &OvProgreamListDispItem::mediaItemNameChanged);
    connect(item, &OvCoreMediaCreator::initStateChangedSignal, this, &OvProgreamListDispItem::onMediaStateChanged);
    connect(item, &OvCoreMediaCreator::sourceStateChangedSignal, this, &OvProgreamListDispItem::onMediaStateChanged);
    connect(item, &OvMediaNode::visibleChanged, this, [this] {
        if (m_entry && this->item())
            m_entry->setHidden(!this->item()->isVisible());
    });
    onItemThumbChanged();
    mediaItemNameChanged();
}

void OvProgreamListDispItem::bindPrePlan(OvPrePlanMediaItem *prePlan)
{
    connect(prePlan, &OvPrePlanMediaItem::shortCutChangedSignal, this, &OvProgreamListDispItem::onShortCutChanged);
    connect(prePlan, &OvPrePlanMediaItem::kvShortCutChangedSignal, this, &OvProgreamListDispItem::onKvShortCutChanged);
    connect(prePlan, &OvPrePlanMediaItem::usingStateChanged, this, &OvProgreamListDispItem::onUsingStateChanged);
    connect(prePlan, &OvPrePlanMediaItem::invokeTypeChanged, this, &OvProgreamListDispItem::onInvokeTypeChanged);
    connect(m_push, &QAbstractButton::clicked, this, [this] { call(isRealMode() ? 1 : 0); });
    connect(m_insert, &QAbstractButton::clicked, this, [this] { call(1); });
    connect(m_revoke, &QAbstractButton::clicked, this, [this] { revoke(); });
    onUsingStateChanged();
    onKvShortCutChanged();
    m_shortcut->setText(prePlan->shortcut());
    static const struct
    {
        int dataType;
        const char *insert;
        const char *push;
        const char *revoke;
    } pictures[] = {
        {PPDT_SubProgram, "btn_chabo_dis_nor_hot_pre.png", "btn_diaoyong2_dis_nor_hot_pre.png",
         "btn_chexiaodiaoyong_dis_nor_hot_pre.png"},
        {PPDT_Program, "btn_chabo_dis_nor_hot_pre.png", "btn_diaoyong_dis_nor_hot_pre.png",
         "btn_jinzhichabo_dis_nor_hot_pre.png"},
    };
    for (const auto &entry : pictures) {
        if (entry.dataType != prePlan->dataType())
            continue;
        OvUILIB::setButtonImage(m_insert, sharedPicture(projectPictures + QLatin1String(entry.insert)));
        OvUILIB::setButtonImage(m_push, sharedPicture(projectPictures + QLatin1String(entry.push)));
        OvUILIB::setButtonImage(m_revoke, sharedPicture(projectPictures + QLatin1String(entry.revoke)));
    }
}

bool OvProgreamListDispItem::isRealMode()
{
    return OvConfiger::instance()->getConfigBool(QStringLiteral("RealMode"));
}

OvStageItem *OvProgreamListDispItem::workModeStage()
{
    return OvStageManager::instance()->stage(isRealMode() ? OvStageItem::realOutputGuid : OvStageItem::preeditGuid);
}

void OvProgreamListDispItem::mediaItemNameChanged()
{
    OvMediaItemBase *shown = item();
    if (!shown)
        return;
    OvMediaNode *folderNode = shown->parent();
    const int folderIndex = folderNode ? folderNode->indexInParent() : -1;
    m_name->setText(QStringLiteral("%1.%2  %3").arg(folderIndex + 1).arg(shown->indexInParent() + 1).arg(shown->name()));
    m_name->setToolTip(shown->name());
}

void OvProgreamListDispItem::onItemThumbChanged()
{
    OvMediaItemBase *shown = item();
    if (!shown)
        return;
    const int init = shown->initState();
    if (shown->sourceState() == SS_Missing || init == IS_Failed || init == 1) {
        m_thumbnail->setPixmap(shown->displayThumbnail());
    } else if (init == IS_Initialising || init == IS_Ready) {
        m_thumbnail->setPixmap(
            shown->displayThumbnail().scaled(48, 28, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
}

void OvProgreamListDispItem::onShortCutChanged(const QString &text)
{
    m_shortcut->setText(text);
}

const char *OvProgreamListDispItem::kvPicture(int kvKey)
{
    switch (kvKey) {
    case -1:
        return "";
    case 0:
        return ":/control/Resources/control/icon_redzhukv.png";
    case 1:
        return ":/control/Resources/control/icon_greenzhukv.png";
    case 2:
        return ":/control/Resources/control/icon_yellowzhukv.png";
    default:
        return nullptr;
    }
}

void OvProgreamListDispItem::onKvShortCutChanged()
{
    OvPrePlanMediaItem *shown = prePlan();
    if (!shown)
        return;
    if (const char *path = kvPicture(shown->kvShortcut())) {
        m_kvShortcut->setPixmap(QPixmap(QString::fromLatin1(path)));
        m_kvShortcut->setProperty("picture", QString::fromLatin1(path));
    }
    m_kvShortcut->show();
}

void OvProgreamListDispItem::onMediaStateChanged() {}

QString OvProgreamListDispItem::usingPicture(int usingFlags)
{
    const bool onOutput = usingFlags & (OvPrePlanMediaItem::UsingMainOnOutput | OvPrePlanMediaItem::UsingInsertOnOutput);
    const bool elsewhere =
        usingFlags & (OvPrePlanMediaItem::UsingMainElsewhere | OvPrePlanMediaItem::UsingInsertElsewhere);
    if (onOutput && elsewhere)
        return projectPictures + QStringLiteral("icon_yubianshishi.png");
    if (onOutput)
        return projectPictures + QStringLiteral("icon_shishi.png");
    if (elsewhere)
        return projectPictures + QStringLiteral("icon_yubian.png");
    return QString();
}

void OvProgreamListDispItem::onUsingStateChanged()
{
    if (OvPrePlanMediaItem *shown = prePlan()) {
        const QString path = usingPicture(shown->usingFlags());
        m_useFlag->setPixmap(path.isEmpty() ? QPixmap() : QPixmap(path));
        m_useFlag->setProperty("picture", path);
    }
    onInvokeTypeChanged();
}

void OvProgreamListDispItem::onInvokeTypeChanged()
{
    OvPrePlanMediaItem *shown = prePlan();
    if (!shown)
        return;
    const bool onStage = shown->findForStage(workModeStage(), true) != nullptr;
    const int d = shown->dataType();
    const int i = shown->invokeType();
    if (onStage) {
        const bool push = i == PPIT_MainProgram && d == PPDT_Program;
        m_push->setVisible(push);
        m_push->setEnabled(push);
        m_insert->setVisible(i == PPIT_Insert && d == PPDT_Program);
        m_insert->setEnabled(false);
        m_revoke->setVisible(d == PPDT_SubProgram);
    } else {
        m_push->setVisible(i == PPIT_MainProgram);
        m_push->setEnabled(true);
        m_insert->setVisible(i == PPIT_Insert);
        m_insert->setEnabled(true);
        m_revoke->setVisible(false);
    }
}

void OvProgreamListDispItem::call(int fade)
{
    OvPrePlanMediaItem *shown = prePlan();
    OvStageItem *stage = workModeStage();
    if (shown && stage)
        OvUserOperations::shared()->openPreplan(shown->guid(), stage->safeId(), fade, false);
}

void OvProgreamListDispItem::revoke()
{
    OvPrePlanMediaItem *shown = prePlan();
    OvStageItem *stage = OvStageManager::instance()->currentStage();
    if (shown && stage)
        if (auto *caller = dynamic_cast<OvUserCallerImpl *>(OvUserOperations::shared()))
            caller->revokePreplan(shown->safeId(), stage->safeId());
}

void OvProgreamListDispItem::setPageEnterEnabled(bool enabled)
{
    OvContainerListViewWidget *owner = page();
    if (owner && owner->shortcutHandler())
        owner->shortcutHandler()->setShortcutEnabled(QStringLiteral("Enter"), enabled);
}

void OvProgreamListDispItem::beginRename()
{
    if (!item())
        return;
    setPageEnterEnabled(false);
    m_name->hide();
    OvLineEdit *editor = nameEditor();
    editor->setText(itemName());
    editor->show();
    editor->setFocus();
}

OvLineEdit *OvProgreamListDispItem::nameEditor()
{
    if (m_editor)
        return m_editor;
    // Made on the first rename: thousands of rows never need one.
    m_editor = new OvLineEdit(this);
    m_editor->setObjectName(QStringLiteral("lineEdit"));
    m_editor->setFixedSize(145, rowHeight);
    m_editor->hide();
    if (auto *row = qobject_cast<QHBoxLayout *>(layout()))
        row->insertWidget(row->indexOf(m_name), m_editor);
    connect(m_editor, &QLineEdit::editingFinished, this, &OvProgreamListDispItem::endRename);
    connect(m_editor, &OvLineEdit::focusOut, this, &OvProgreamListDispItem::endRename);
    // Only the editor's keys matter here: a filter on the whole application
    // would see every event of the process once per row.
    m_editor->installEventFilter(this);
    return m_editor;
}

void OvProgreamListDispItem::endRename()
{
    if (m_editor->signalsBlocked())
        return;
    m_editor->blockSignals(true);
    QTimer::singleShot(renameCommitDelayMs, this, &OvProgreamListDispItem::commitRename);
}

void OvProgreamListDispItem::commitRename()
{
    const QString name = m_editor->text().trimmed();
    OvMediaItemBase *shown = item();
    // The editor goes first, so that a box shown below does not end the
    // rename a second time through its focus change.
    m_name->show();
    m_editor->hide();
    if (name.isEmpty()) {
        OvTipDlg::warning(nullptr, tr("节目名称不能为空"), tr("节目名称不能为空"));
    } else if (shown && name != shown->name()) {
        bool taken = false;
        if (OvMediaManager *manager = OvMediaManager::instance())
            for (OvMediaItemBase *other : manager->mediaItemsOfType(MT_PrePlan))
                taken = taken || (other != shown && other->name() == name);
        if (taken)
            OvTipDlg::warning(nullptr, tr("节目名称重复"), tr("与其他节目名称相同"));
        else
            OvCMD::executeCommand(std::make_shared<CmdImpl::Media::Rename>(shown->safeId(), name));
    }
    m_editor->blockSignals(false);
    setPageEnterEnabled(true);
}

bool OvProgreamListDispItem::usesBrokenMedia() const
{
    OvPrePlanMediaItem *shown = prePlan();
    if (!shown)
        return false;
    for (const auto &file : shown->programFiles())
        if (file && isBroken(OvSafeObject::castGet<OvMediaItemBase>(file->resourceid)))
            return true;
    return false;
}

void OvProgreamListDispItem::setStateColour(bool red)
{
    m_red = red;
    for (QLabel *label : {m_name, m_shortcut}) {
        if (label->property("brokenMedia").toBool() == red)
            continue;
        label->setProperty("brokenMedia", red);
        label->style()->unpolish(label);
        label->style()->polish(label);
    }
}

void OvProgreamListDispItem::mouseMoveEvent(QMouseEvent *event)
{
    // A move without a button starts no drag: it ends here instead of
    // climbing through the folder and the page.
    if (event->buttons() == Qt::NoButton)
        return event->accept();
    OvProgramLibItemWidget::mouseMoveEvent(event);
}

void OvProgreamListDispItem::onMediaStateMessage(const void *changed)
{
    OvPrePlanMediaItem *own = prePlan();
    if (own && changed == static_cast<const void *>(own))
        setStateColour(usesBrokenMedia());
    else
        setStateColour(isBroken(item()));
}

bool OvProgreamListDispItem::eventFilter(QObject *watched, QEvent *event)
{
    if (m_editor && watched == m_editor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Enter || key == Qt::Key_Return)
            event->ignore();
    }
    return OvProgramLibItemWidget::eventFilter(watched, event);
}
