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
#include "picturecache/OvPictureCache.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QListWidgetItem>
#include <QListWidget>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyle>
#include <QTimer>

namespace {

const QString projectPictures = QStringLiteral(":/project/Resources/project/");
// Where the row's layout (margins 15, 0, 0, 0; spacing 9) puts each part,
// from the row's left edge.
constexpr int useFlagX = 15;
constexpr int thumbnailX = useFlagX + 18 + 9;
constexpr int nameX = thumbnailX + 48 + 9;
constexpr int kvX = nameX + 145 + 9;
constexpr int shortcutX = kvX + 18 + 9;
constexpr int buttonsX = shortcutX + 22 + 9;
constexpr int buttonSize = 22;
const QColor rowGround(QStringLiteral("#1D1D1D"));
const QColor litGround(QStringLiteral("#223d5d"));

// A part of the given size, centred in the row's height at x.
QRect partRect(const QRect &row, int x, const QSize &size)
{
    return QRect(row.left() + x, row.top() + (row.height() - size.height()) / 2, size.width(), size.height());
}

void drawLabelPicture(QPainter &painter, const QRect &place, const QLabel *label)
{
    const QPixmap picture = label->pixmap(Qt::ReturnByValue);
    if (picture.isNull())
        return;
    // A label shows its picture at its left, centred in its height.
    const QRect target(place.left(), place.top() + (place.height() - picture.height()) / 2, picture.width(),
                       picture.height());
    painter.save();
    painter.setClipRect(place);
    painter.drawPixmap(target, picture);
    painter.restore();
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
    delete m_editor.data();
    delete m_entry;
}

void OvProgreamListDispItem::buildForm()
{
    setObjectName(QStringLiteral("OvProgreamListDispItem"));
    resize(608, rowHeight);
    setFixedHeight(rowHeight);
    // The form is never shown (the list paints the row), so it needs no
    // layout: paintRow places each part where the row's layout puts it.
    hide();
    m_useFlag = fixedLabel(this, "useflg", 18, 15);
    m_thumbnail = fixedLabel(this, "thumbl", 48, 28);
    m_name = fixedLabel(this, "name", 145, rowHeight);
    m_kvShortcut = fixedLabel(this, "kvshortcut", 18, 14);
    m_shortcut = fixedLabel(this, "shortcut", 22, 22);
    m_shortcut->setAlignment(Qt::AlignCenter);
    m_buttons = new QFrame(this);
    m_buttons->setObjectName(QStringLiteral("frame"));
    m_insert = rowButton(m_buttons, "insert", tr("插播"));
    m_push = rowButton(m_buttons, "push", tr("调用"));
    m_push->setIconSize(QSize(16, 16));
    m_revoke = rowButton(m_buttons, "revoke", tr("停用"));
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
    // The folder hides and shows the entry with the item's visibility (and
    // while the folder is closed).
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
        m_insertStrip = OvPictureCache::image(projectPictures + QLatin1String(entry.insert));
        m_pushStrip = OvPictureCache::image(projectPictures + QLatin1String(entry.push));
        m_revokeStrip = OvPictureCache::image(projectPictures + QLatin1String(entry.revoke));
        OvUILIB::setButtonImage(m_insert, m_insertStrip);
        OvUILIB::setButtonImage(m_push, m_pushStrip);
        OvUILIB::setButtonImage(m_revoke, m_revokeStrip);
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
    if (m_name->toolTip() != shown->name())
        m_name->setToolTip(shown->name());
    refreshShown();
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
    refreshShown();
}

void OvProgreamListDispItem::onShortCutChanged(const QString &text)
{
    m_shortcut->setText(text);
    refreshShown();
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
    refreshShown();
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
    refreshShown();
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

void OvProgreamListDispItem::beginRename()
{
    if (!item())
        return;
    setPageEnterEnabled(false);
    m_name->hide();
    OvLineEdit *editor = nameEditor();
    editor->setGeometry(nameRect(shownRect()));
    editor->setText(itemName());
    editor->show();
    editor->raise();
    editor->setFocus();
    refreshShown();
}

OvLineEdit *OvProgreamListDispItem::nameEditor()
{
    if (m_editor)
        return m_editor;
    // The one real child a row has, and only while its name is edited: it
    // stands on the list over the painted name.
    QListWidget *list = m_entry ? m_entry->listWidget() : nullptr;
    m_editor = new OvLineEdit(list ? list->viewport() : static_cast<QWidget *>(this));
    m_editor->setObjectName(QStringLiteral("lineEdit"));
    m_editor->setStyleSheet(QStringLiteral("background-color: rgb(8, 8, 8);color:white;"));
    m_editor->setFixedSize(145, rowHeight);
    m_editor->hide();
    connect(m_editor, &QLineEdit::editingFinished, this, &OvProgreamListDispItem::endRename);
    connect(m_editor, &OvLineEdit::focusOut, this, &OvProgreamListDispItem::endRename);
    m_editor->installEventFilter(this);
    return m_editor;
}

void OvProgreamListDispItem::endRename()
{
    if (!m_editor || m_editor->signalsBlocked())
        return;
    m_editor->blockSignals(true);
    QTimer::singleShot(renameCommitDelayMs, this, &OvProgreamListDispItem::commitRename);
}

void OvProgreamListDispItem::commitRename()
{
    OvLineEdit *editor = m_editor;
    if (!editor)
        return;
    const QString name = editor->text().trimmed();
    OvMediaItemBase *shown = item();
    // The editor goes first, so that a box shown below does not end the
    // rename a second time through its focus change.
    m_name->show();
    QListWidget *list = m_entry ? m_entry->listWidget() : nullptr;
    if (list && editor->hasFocus())
        list->setFocus();
    editor->hide();
    editor->disconnect(this);
    editor->removeEventFilter(this);
    m_editor = nullptr;
    editor->deleteLater();
    refreshShown();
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
    if (m_red == red && m_name->property("brokenMedia").isValid())
        return;
    m_red = red;
    for (QLabel *label : {m_name, m_shortcut})
        label->setProperty("brokenMedia", red);
    refreshShown();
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

QRect OvProgreamListDispItem::nameRect(const QRect &rowRect)
{
    return partRect(rowRect, nameX, QSize(145, rowHeight));
}

QRect OvProgreamListDispItem::buttonRect(const QRect &rowRect, const OvToolButton *button) const
{
    // The button frame packs the shown buttons without spacing.
    int x = buttonsX;
    for (const OvToolButton *candidate : {m_insert, m_push, m_revoke}) {
        if (candidate->isHidden())
            continue;
        if (candidate == button)
            return partRect(rowRect, x, QSize(buttonSize, buttonSize));
        x += buttonSize;
    }
    return QRect();
}

OvToolButton *OvProgreamListDispItem::buttonAt(const QRect &rowRect, const QPoint &point) const
{
    // Asked on every pointer move: left of the buttons is most of the row.
    if (point.x() < rowRect.left() + buttonsX)
        return nullptr;
    int x = buttonsX;
    for (OvToolButton *button : {m_insert, m_push, m_revoke}) {
        if (button->isHidden())
            continue;
        if (partRect(rowRect, x, QSize(buttonSize, buttonSize)).contains(point))
            return button;
        x += buttonSize;
    }
    return nullptr;
}

void OvProgreamListDispItem::paintRow(QPainter &painter, const QRect &rowRect, bool lit, const OvToolButton *hovered,
                                      const OvToolButton *pressed) const
{
    m_painted = true;
    // The list's ground shows through the entry's bottom pixel row.
    painter.fillRect(rowRect.adjusted(0, 0, 0, -1), lit ? litGround : rowGround);
    drawLabelPicture(painter, partRect(rowRect, useFlagX, m_useFlag->size()), m_useFlag);
    drawLabelPicture(painter, partRect(rowRect, thumbnailX, m_thumbnail->size()), m_thumbnail);
    if (!m_kvShortcut->isHidden())
        drawLabelPicture(painter, partRect(rowRect, kvX, m_kvShortcut->size()), m_kvShortcut);
    painter.setPen(m_red ? Qt::red : Qt::white);
    if (!m_name->isHidden()) {
        const QRect place = nameRect(rowRect);
        painter.save();
        painter.setClipRect(place);
        painter.drawText(place, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_name->text());
        painter.restore();
    }
    if (!m_shortcut->text().isEmpty())
        painter.drawText(partRect(rowRect, shortcutX, m_shortcut->size()), Qt::AlignCenter | Qt::TextSingleLine,
                         m_shortcut->text());
    const struct
    {
        const OvToolButton *button;
        const QImage &strip;
    } buttons[] = {{m_insert, m_insertStrip}, {m_push, m_pushStrip}, {m_revoke, m_revokeStrip}};
    for (const auto &shown : buttons) {
        const QRect place = buttonRect(rowRect, shown.button);
        if (place.isNull())
            continue;
        int state = shown.button->isEnabled() ? 0 : OvUILIB::StateDisabled;
        if (state == 0 && shown.button == pressed)
            state |= OvUILIB::StatePressed;
        else if (state == 0 && shown.button == hovered)
            state |= OvUILIB::StateHovered;
        if (!shown.strip.isNull()) {
            OvUILIB::drawStateImage(painter, state, QRectF(place), shown.strip, OvUILIB::ImageDrawer());
            continue;
        }
        // A pre-plan of no program kind has no pictures: a plain button.
        QStyleOptionButton option;
        option.rect = place;
        option.state = (state & OvUILIB::StateDisabled) ? QStyle::State_None : QStyle::State_Enabled;
        if (state & OvUILIB::StatePressed)
            option.state |= QStyle::State_Sunken;
        QApplication::style()->drawControl(QStyle::CE_PushButton, &option, &painter);
    }
}

QRect OvProgreamListDispItem::shownRect() const
{
    QListWidget *list = m_entry ? m_entry->listWidget() : nullptr;
    return list ? list->visualItemRect(m_entry) : QRect();
}

QPoint OvProgreamListDispItem::mapRowToGlobal(const QPoint &inRow) const
{
    QListWidget *list = m_entry ? m_entry->listWidget() : nullptr;
    return list ? list->viewport()->mapToGlobal(shownRect().topLeft() + inRow) : mapToGlobal(inRow);
}

void OvProgreamListDispItem::refreshShown() const
{
    QListWidget *list = m_entry ? m_entry->listWidget() : nullptr;
    if (m_painted && list && list->isVisible())
        list->viewport()->update(list->visualItemRect(m_entry));
}
