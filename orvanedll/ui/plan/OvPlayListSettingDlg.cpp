#include "ui/plan/OvPlayListSettingDlg.h"

#include "ui/mainwindow/OvPlayListEditTreeWidget.h"
#include "ui/plan/OvPlanButtons.h"
#include "ui/plan/OvPlanRowLook.h"

#include "library/OvMediaLibraryManager.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "media/OvPlayListMediaItem.h"
#include "media/st_PlayListParam.h"
#include "shell/OvShellHelpers.h"

#include "dialogs/OvFrameDialog.h"
#include "logging/OvLogging.h"
#include "safeobject/OvSafeObject.h"
#include "widgets/OvToolButton.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTime>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

Q_DECLARE_METATYPE(OvPlayListSettingDlg::RowValues)

namespace PlayListSettingDlgParts {

constexpr int mediaGuidRole = Qt::UserRole;
constexpr int valuesRole = Qt::UserRole + 1;
constexpr int groupRole = Qt::UserRole + 2;
constexpr int elideWidth = 250;
const char *folderIcon = ":/groupnavi/Resources/GroupNavi/icon_selectfile.png";

const char *const effectNames[OvPlayListSettingDlg::effectCount] = {
    QT_TRANSLATE_NOOP("OvPlayListSettingDlg", "无"),        QT_TRANSLATE_NOOP("OvPlayListSettingDlg", "随机"),
    nullptr,                                                QT_TRANSLATE_NOOP("OvPlayListSettingDlg", "轮子"),
    QT_TRANSLATE_NOOP("OvPlayListSettingDlg", "十字"),      QT_TRANSLATE_NOOP("OvPlayListSettingDlg", "百叶窗-水平"),
    QT_TRANSLATE_NOOP("OvPlayListSettingDlg", "百叶窗-垂直"), QT_TRANSLATE_NOOP("OvPlayListSettingDlg", "圆形"),
    QT_TRANSLATE_NOOP("OvPlayListSettingDlg", "闭合-水平"),  QT_TRANSLATE_NOOP("OvPlayListSettingDlg", "闭合-垂直"),
    QT_TRANSLATE_NOOP("OvPlayListSettingDlg", "向左展开"),   QT_TRANSLATE_NOOP("OvPlayListSettingDlg", "向右展开"),
    QT_TRANSLATE_NOOP("OvPlayListSettingDlg", "向下展开"),   QT_TRANSLATE_NOOP("OvPlayListSettingDlg", "向上展开"),
    QT_TRANSLATE_NOOP("OvPlayListSettingDlg", "棋盘"),      QT_TRANSLATE_NOOP("OvPlayListSettingDlg", "扇形"),
};

void fillEffects(QComboBox *box, bool entering)
{
    for (int i = 0; i < OvPlayListSettingDlg::effectCount; ++i) {
        if (i == 2)
            box->addItem(entering ? OvPlayListSettingDlg::tr("淡入") : OvPlayListSettingDlg::tr("淡出"));
        else
            box->addItem(OvPlayListSettingDlg::tr(effectNames[i]));
    }
    box->setCurrentIndex(0);
}

QDoubleSpinBox *lengthBox(const char *name, QWidget *parent)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(0.0, 10.0);
    box->setDecimals(1);
    box->setSingleStep(0.1);
    return box;
}

QTimeEdit *durationEdit(const char *name, QWidget *parent)
{
    auto *edit = new QTimeEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    edit->setTimeRange(QTime(0, 0, 0), QTime(23, 59, 59));
    return edit;
}

QTreeWidget *styledTree(QTreeWidget *tree, const char *name)
{
    tree->setObjectName(QLatin1String(name));
    tree->setColumnCount(3);
    tree->setHeaderHidden(true);
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Reached by Tab, not taken by a click.
    tree->setFocusPolicy(Qt::TabFocus);
    // The columns are sized to the tree's width.
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tree->setFixedWidth(400);
    return tree;
}

qint64 msOf(const QTimeEdit *edit)
{
    return QTime(0, 0).msecsTo(edit->time());
}

void showMs(QTimeEdit *edit, qint64 ms)
{
    edit->setTime(QTime(0, 0).addMSecs(int(qBound<qint64>(0, ms, 86399000))));
}

int lengthMs(double seconds)
{
    return int(std::llround(seconds * 1000.0));
}

OvMediaItemBase *liveItem(const QString &guid)
{
    return guid.isEmpty() ? nullptr : OvSafeObject::castGet<OvMediaItemBase>(guid);
}


} // namespace PlayListSettingDlgParts

using namespace PlayListSettingDlgParts;

OvPlayListSettingDlg::OvPlayListSettingDlg(QWidget *parent) : OvDialogContentBase(parent)
{
    setObjectName(QStringLiteral("OvPlayListSettingDlg"));
    resize(922, 592);
    buildForm();
    connectEditor();
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    m_name->setText(library ? library->nextPlayListName() : tr("播放列表") + QLatin1Char('1'));
    m_tip->hide();
    m_editor->hide();
}

QTreeWidget *OvPlayListSettingDlg::playTree() const
{
    return m_playTree;
}

void OvPlayListSettingDlg::buildForm()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    QHBoxLayout *top = OvPlanButtons::nameRow(this, 238, m_name, m_tip);
    m_matching = new QCheckBox(tr("当前进度匹配系统时间"), this);
    m_matching->setObjectName(QStringLiteral("chkMatchingSystemTime"));
    top->addWidget(m_matching);
    layout->addLayout(top);

    auto *columns = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(tr("资源"), this));
    m_mediaTree = styledTree(new QTreeWidget(this), "mediaTree");
    m_mediaTree->setMinimumHeight(510);
    left->addWidget(m_mediaTree);
    columns->addLayout(left);

    columns->addLayout(OvPlanButtons::moveColumn(
        this, {[this] { onMoveToRight(); }, [this] { onMoveToLeft(); }, [this] { onMoveUp(); }, [this] { onMoveDown(); }}));

    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(tr("播放列表"), this));
    m_playTree = new OvPlayListEditTreeWidget(this);
    styledTree(m_playTree, "playTree");
    m_playTree->setMinimumHeight(300);
    m_playTree->setMaximumHeight(400);
    right->addWidget(m_playTree, 1);
    m_editor = new QFrame(this);
    m_editor->setObjectName(QStringLiteral("frame"));
    m_editor->setFixedHeight(198);
    auto *editorLayout = new QVBoxLayout(m_editor);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(m_editor);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_stack->addWidget(buildEditorPage(0));
    m_stack->addWidget(buildEditorPage(1));
    editorLayout->addWidget(m_stack);
    right->addWidget(m_editor);
    columns->addLayout(right, 1);
    layout->addLayout(columns, 1);
}

QWidget *OvPlayListSettingDlg::buildEditorPage(int index)
{
    const bool pictures = index == 1;
    auto *page = new QWidget;
    page->setObjectName(pictures ? QStringLiteral("page_Pic") : QStringLiteral("page_vedio"));
    auto *grid = new QGridLayout(page);
    PageControls &controls = m_pages[index];
    grid->addWidget(new QLabel(tr("当前选中："), page), 0, 0);
    controls.name = new QLabel(page);
    controls.name->setObjectName(pictures ? QStringLiteral("label_namePicDisplay")
                                          : QStringLiteral("label_nameDisplay"));
    grid->addWidget(controls.name, 0, 1, 1, 4);
    int row = 1;
    if (!pictures) {
        m_byCount = new QRadioButton(tr("按次数"), page);
        m_byCount->setObjectName(QStringLiteral("radioButton_times"));
        m_byDuration = new QRadioButton(tr("按时间"), page);
        m_byDuration->setObjectName(QStringLiteral("radioButton_playTime"));
        auto *group = new QButtonGroup(page);
        group->addButton(m_byCount);
        group->addButton(m_byDuration);
        m_times = new QSpinBox(page);
        m_times->setObjectName(QStringLiteral("spinBox_times"));
        m_times->setRange(1, 99);
        grid->addWidget(m_byCount, row, 0);
        grid->addWidget(m_times, row, 1);
        grid->addWidget(new QLabel(tr("次"), page), row, 2);
        grid->addWidget(m_byDuration, ++row, 0);
    } else {
        grid->addWidget(new QLabel(tr("播放时长："), page), row, 0);
    }
    controls.duration = durationEdit(pictures ? "timeEdit_remainTime" : "timeEdit_playTime", page);
    grid->addWidget(controls.duration, row, 1);
    if (pictures) {
        m_samePlayTime = new QCheckBox(tr("统一设置后面同类素材"), page);
        m_samePlayTime->setObjectName(QStringLiteral("checkBox_UseSamePlayTime"));
        grid->addWidget(m_samePlayTime, row, 2, 1, 3);
    }
    const struct
    {
        const char *label;
        QComboBox **box;
        QDoubleSpinBox **length;
        const char *boxName;
        const char *lengthName;
        bool entering;
    } sides[] = {
        {QT_TR_NOOP("进场效果:"), &controls.enter, &controls.enterLength, pictures ? "cmb_picEnterArea" : "cmb_enterArea",
         pictures ? "spinBox_picEnterArea" : "spinBox_enterArea", true},
        {QT_TR_NOOP("出场效果:"), &controls.leave, &controls.leaveLength, pictures ? "cmb_picLeaveArea" : "cmb_leaveArea",
         pictures ? "spinBox_picLeaveArea" : "spinBox_leaveArea", false},
    };
    for (const auto &side : sides) {
        ++row;
        grid->addWidget(new QLabel(tr(side.label), page), row, 0);
        *side.box = new QComboBox(page);
        (*side.box)->setObjectName(QLatin1String(side.boxName));
        fillEffects(*side.box, side.entering);
        grid->addWidget(*side.box, row, 1);
        grid->addWidget(new QLabel(tr("时长:"), page), row, 2);
        *side.length = lengthBox(side.lengthName, page);
        grid->addWidget(*side.length, row, 3);
        grid->addWidget(new QLabel(tr("秒"), page), row, 4);
    }
    return page;
}

void OvPlayListSettingDlg::connectEditor()
{
    connect(m_name, &QLineEdit::textChanged, this, &OvPlayListSettingDlg::onNameEdit);
    connect(m_matching, &QCheckBox::toggled, this, &OvPlayListSettingDlg::onChkMatchingSystemTime);
    connect(m_mediaTree, &QTreeWidget::itemDoubleClicked, this, &OvPlayListSettingDlg::onMediaTreeItemDoubleClicked);
    connect(m_playTree, &QTreeWidget::itemClicked, this, &OvPlayListSettingDlg::onPlayTreeItemClicked);
    connect(m_playTree, &QTreeWidget::itemSelectionChanged, this, &OvPlayListSettingDlg::onItemSelectionChanged);
    connect(m_samePlayTime, &QCheckBox::clicked, this, &OvPlayListSettingDlg::onUseSamePlayTime);
    const auto update = [this] { onUpdateCurrentItemData(); };
    connect(m_byCount, &QRadioButton::clicked, this, update);
    connect(m_byDuration, &QRadioButton::clicked, this, update);
    connect(m_times, QOverload<int>::of(&QSpinBox::valueChanged), this, update);
    for (const PageControls &controls : m_pages) {
        connect(controls.duration, &QTimeEdit::timeChanged, this, update);
        for (QComboBox *box : {controls.enter, controls.leave})
            connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, update);
        for (QDoubleSpinBox *box : {controls.enterLength, controls.leaveLength})
            connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, update);
    }
}

// ------------------------------------------------------------------ record

void OvPlayListSettingDlg::setParam(void *param)
{
    fillMediaTree();
    auto *item = static_cast<OvPlayListMediaItem *>(param);
    if (!item)
        return;
    m_name->setText(item->name());
    m_matching->setChecked(item->matchingSystemTime());
    m_matchingSystemTime = item->matchingSystemTime();
    m_samePlayTime->setChecked(item->useSamePlayTime());
    for (const st_PlayListParam::_PlayItemInfo &entry : item->entries())
        appendEntry(&entry);
    m_playTree->clearSelection();
    m_playTree->setCurrentItem(nullptr);
}

void OvPlayListSettingDlg::getParam(void *result)
{
    if (!result)
        return;
    auto *list = static_cast<st_PlayListParam *>(result);
    for (int i = 0; i < m_playTree->topLevelItemCount(); ++i) {
        const RowValues values = valuesOf(m_playTree->topLevelItem(i));
        if (!liveItem(values.guid)) {
            qCWarning(lcOrvane).noquote() << "The play list leaves out the entry of the missing media" << values.guid;
            continue;
        }
        st_PlayListParam::_PlayItemInfo entry;
        entry.resourceid = values.guid;
        entry.path.clear();
        entry.playTimeType = values.playTimeType;
        entry.times = values.times;
        entry.llPlayDuration = values.durationMs;
        entry.enterEffect = values.enterEffect;
        entry.leaveEffect = values.leaveEffect;
        entry.enterDuration = lengthMs(values.enterSeconds);
        entry.leaveDuration = lengthMs(values.leaveSeconds);
        list->entries.append(entry);
    }
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    list->name = m_name->text();
    if (list->name.isEmpty() && library)
        list->name = library->nextPlayListName();
    list->matchingSystemTime = m_matchingSystemTime;
    list->useSamePlayTime = m_samePlayTime->isChecked();
}

OvPlayListSettingDlg::RowValues OvPlayListSettingDlg::rowValues(int row) const
{
    return valuesOf(m_playTree->topLevelItem(row));
}

OvPlayListSettingDlg::RowValues OvPlayListSettingDlg::valuesOf(const QTreeWidgetItem *row) const
{
    return row ? row->data(0, valuesRole).value<RowValues>() : RowValues();
}

void OvPlayListSettingDlg::setRowValues(QTreeWidgetItem *row, const RowValues &values)
{
    row->setData(0, valuesRole, QVariant::fromValue(values));
}

void OvPlayListSettingDlg::setAmountText(QTreeWidgetItem *row, const RowValues &values)
{
    row->setText(2, values.playTimeType == 0 ? QString::number(values.times) + tr("次")
                                             : formatDuration(values.durationMs));
}

// ---------------------------------------------------------- resource tree

void OvPlayListSettingDlg::fillMediaTree()
{
    m_mediaTree->clear();
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    if (!library)
        return;
    for (OvMediaGroup *group : library->topGroups())
        if (group->groupType() & 0x21)
            insertGroupChildren(group, nullptr);
    for (int i = 0; i < m_mediaTree->topLevelItemCount(); ++i)
        m_mediaTree->topLevelItem(i)->setExpanded(true);
}

void OvPlayListSettingDlg::insertGroupChildren(OvMediaGroup *group, QTreeWidgetItem *under)
{
    static const QIcon folder{QString::fromLatin1(folderIcon)};
    for (OvMediaNode *child : group->children()) {
        if (auto *subGroup = dynamic_cast<OvMediaGroup *>(child)) {
            if (!subGroup->isVisible())
                continue;
            auto *row = new QTreeWidgetItem(QStringList{subGroup->name()});
            row->setIcon(0, folder);
            row->setData(0, groupRole, subGroup->safeId());
            if (under)
                under->addChild(row);
            else
                m_mediaTree->addTopLevelItem(row);
            insertGroupChildren(subGroup, row);
        } else if (auto *item = dynamic_cast<OvMediaItemBase *>(child)) {
            const int type = item->mediaType();
            if (type == MT_Video || type == MT_Picture)
                addMediaTreeItem(item, under);
        }
    }
}

void OvPlayListSettingDlg::addMediaTreeItem(OvMediaItemBase *item, QTreeWidgetItem *under)
{
    auto *row = new QTreeWidgetItem(QStringList{item->name(), formatDuration(item->record()->duration)});
    row->setData(0, mediaGuidRole, item->safeId());
    OvPlanRowLook::mark(row, item, QIcon(item->icon()), true);
    if (under)
        under->addChild(row);
    else
        m_mediaTree->addTopLevelItem(row);
}

// -------------------------------------------------------------- play rows

QTreeWidgetItem *OvPlayListSettingDlg::newPlayRow(OvMediaItemBase *item, const QString &guid)
{
    auto *row = new QTreeWidgetItem;
    row->setData(0, mediaGuidRole, guid);
    row->setTextAlignment(2, Qt::AlignCenter);
    if (!item) {
        // The entry's media is gone: shown, marked, and left out of the
        // result.
        row->setText(1, tr("未知"));
        for (int column : {0, 1})
            row->setForeground(column, QColor(255, 0, 0));
        return row;
    }
    row->setIcon(0, QIcon(item->icon()));
    row->setText(1, OvPlanRowLook::bracketedName(item));
    OvPlanRowLook::mark(row, item, QIcon(), false);
    return row;
}

void OvPlayListSettingDlg::appendMediaItem(OvMediaItemBase *item)
{
    QTreeWidgetItem *row = newPlayRow(item, item->safeId());
    RowValues values;
    values.guid = item->safeId();
    values.picture = item->mediaType() == MT_Picture;
    const qint64 duration = item->record()->duration;
    values.durationMs = duration > 0 ? duration : defaultDurationMs;
    setRowValues(row, values);
    setAmountText(row, values);
    m_playTree->addTopLevelItem(row);
    m_playTree->setCurrentItem(row);
    showEntry(row);
}

void OvPlayListSettingDlg::appendEntry(const void *entryPointer)
{
    const auto &entry = *static_cast<const st_PlayListParam::_PlayItemInfo *>(entryPointer);
    OvMediaItemBase *item = liveItem(entry.resourceid);
    if (!item)
        qCWarning(lcOrvane).noquote() << "The play list's entry names missing media" << entry.resourceid;
    QTreeWidgetItem *row = newPlayRow(item, entry.resourceid);
    RowValues values;
    values.guid = entry.resourceid;
    values.picture = item && item->mediaType() == MT_Picture;
    values.playTimeType = entry.playTimeType;
    values.times = entry.times;
    values.durationMs = entry.llPlayDuration;
    values.enterEffect = entry.enterEffect;
    values.leaveEffect = entry.leaveEffect;
    values.enterSeconds = entry.enterDuration / 1000.0;
    values.leaveSeconds = entry.leaveDuration / 1000.0;
    setRowValues(row, values);
    if (item)
        setAmountText(row, values);
    m_playTree->addTopLevelItem(row);
}

void OvPlayListSettingDlg::blockEditor(bool blocked)
{
    QList<QObject *> controls = {m_byCount, m_byDuration, m_times, m_samePlayTime};
    for (const PageControls &page : m_pages)
        controls << page.duration << page.enter << page.leave << page.enterLength << page.leaveLength;
    for (QObject *control : controls)
        control->blockSignals(blocked);
}

void OvPlayListSettingDlg::showEntry(QTreeWidgetItem *row)
{
    const RowValues values = valuesOf(row);
    OvMediaItemBase *item = liveItem(values.guid);
    if (!row || !item)
        return;
    blockEditor(true);
    const int pageIndex = values.picture ? 1 : 0;
    m_stack->setCurrentIndex(pageIndex);
    const PageControls &page = m_pages[pageIndex];
    QString name = item->name();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    page.name->setText(elideText(name, page.name->font(), elideWidth));
    page.name->setToolTip(name);
    showMs(page.duration, values.durationMs);
    page.enter->setCurrentIndex(values.enterEffect);
    page.leave->setCurrentIndex(values.leaveEffect);
    page.enterLength->setValue(values.enterSeconds);
    page.leaveLength->setValue(values.leaveSeconds);
    if (!values.picture) {
        const bool byCount = values.playTimeType == 0;
        m_byCount->setChecked(byCount);
        m_byDuration->setChecked(!byCount);
        m_times->setEnabled(byCount);
        page.duration->setEnabled(!byCount);
        m_times->setValue(values.times);
    }
    blockEditor(false);
}

// ------------------------------------------------------------------ store

void OvPlayListSettingDlg::onUpdateCurrentItemData()
{
    storeEditor(sender());
}

void OvPlayListSettingDlg::storeEditor(QObject *changed)
{
    QTreeWidgetItem *row = m_playTree->currentItem();
    if (!row || !liveItem(valuesOf(row).guid))
        return;
    const RowValues before = valuesOf(row);
    RowValues values = before;
    const PageControls &page = m_pages[values.picture ? 1 : 0];
    const qint64 duration = msOf(page.duration);
    values.durationMs = duration;
    if (values.picture) {
        values.playTimeType = 1;
        values.times = 1;
    } else {
        values.times = m_times->value();
        const bool byCount = m_byCount->isChecked();
        values.playTimeType = byCount ? 0 : 1;
        m_times->setEnabled(byCount);
        page.duration->setEnabled(!byCount);
    }
    setAmountText(row, values);
    const qint64 whole = duration / 1000 * 1000;
    const auto setLength = [](QDoubleSpinBox *box, double seconds) {
        const QSignalBlocker quiet(box);
        box->setValue(seconds);
    };
    const bool lengthChanged = changed == page.enterLength || changed == page.leaveLength;
    if (lengthChanged && lengthMs(page.enterLength->value()) + lengthMs(page.leaveLength->value()) > whole) {
        // A length that would not fit goes back to what the row held.
        QDoubleSpinBox *box = static_cast<QDoubleSpinBox *>(changed);
        setLength(box, box == page.enterLength ? before.enterSeconds : before.leaveSeconds);
    }
    // Whatever changed (the duration, the count mode, a length set back),
    // the two transitions end up within the duration's whole seconds:
    // the leave length goes first, then the enter length is cut.
    if (lengthMs(page.enterLength->value()) + lengthMs(page.leaveLength->value()) > whole) {
        if (page.leaveLength->value() != 0.0)
            setLength(page.leaveLength, 0.0);
        if (lengthMs(page.enterLength->value()) > whole)
            setLength(page.enterLength, whole / 1000.0);
    }
    values.enterEffect = page.enter->currentIndex();
    values.leaveEffect = page.leave->currentIndex();
    values.enterSeconds = page.enterLength->value();
    values.leaveSeconds = page.leaveLength->value();
    setRowValues(row, values);
    onUseSamePlayTime();
}

void OvPlayListSettingDlg::onUseSamePlayTime()
{
    QTreeWidgetItem *current = m_playTree->currentItem();
    if (m_samePlayTime->isChecked() && current && valuesOf(current).picture)
        propagateSamePlayTime(current);
}

void OvPlayListSettingDlg::propagateSamePlayTime(QTreeWidgetItem *from)
{
    const qint64 duration = valuesOf(from).durationMs;
    for (int i = m_playTree->indexOfTopLevelItem(from) + 1; i < m_playTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = m_playTree->topLevelItem(i);
        RowValues values = valuesOf(row);
        if (!values.picture || !liveItem(values.guid))
            continue;
        values.durationMs = duration;
        setRowValues(row, values);
        setAmountText(row, values);
    }
}

// ------------------------------------------------------------------ slots

void OvPlayListSettingDlg::onMoveToRight()
{
    for (QTreeWidgetItem *selected : m_mediaTree->selectedItems())
        if (OvMediaItemBase *item = liveItem(selected->data(0, mediaGuidRole).toString()))
            appendMediaItem(item);
}

void OvPlayListSettingDlg::onMediaTreeItemDoubleClicked(QTreeWidgetItem *, int)
{
    onMoveToRight();
}

void OvPlayListSettingDlg::onMoveToLeft()
{
    qDeleteAll(m_playTree->selectedItems());
    if (m_playTree->topLevelItemCount() == 0)
        return;
    QTreeWidgetItem *first = m_playTree->topLevelItem(0);
    m_playTree->setCurrentItem(first);
    first->setSelected(true);
    showEntry(first);
}

void OvPlayListSettingDlg::moveCurrent(int by)
{
    QTreeWidgetItem *current = m_playTree->currentItem();
    const int from = current ? m_playTree->indexOfTopLevelItem(current) : -1;
    const int to = from + by;
    if (from < 0 || to < 0 || to >= m_playTree->topLevelItemCount())
        return;
    QTreeWidgetItem *row = m_playTree->takeTopLevelItem(from);
    m_playTree->insertTopLevelItem(to, row);
    m_playTree->setCurrentItem(row);
}

void OvPlayListSettingDlg::onMoveUp()
{
    moveCurrent(-1);
}

void OvPlayListSettingDlg::onMoveDown()
{
    moveCurrent(1);
}

void OvPlayListSettingDlg::onNameEdit(const QString &text)
{
    const bool blank = text.trimmed().isEmpty();
    m_tip->setVisible(blank);
    if (OvFrameDialog *frame = frameDialog())
        frame->button(OvFrameDialog::Ok)->setEnabled(!blank);
}

void OvPlayListSettingDlg::onPlayTreeItemClicked(QTreeWidgetItem *item, int)
{
    showEntry(item);
}

void OvPlayListSettingDlg::onItemSelectionChanged()
{
    const QList<QTreeWidgetItem *> selected = m_playTree->selectedItems();
    m_editor->setVisible(selected.size() == 1 && liveItem(valuesOf(selected.first()).guid));
}

void OvPlayListSettingDlg::onChkMatchingSystemTime(bool on)
{
    m_matchingSystemTime = on;
}

void OvPlayListSettingDlg::resizeEvent(QResizeEvent *event)
{
    OvDialogContentBase::resizeEvent(event);
    const int bar = m_playTree->verticalScrollBar()->width();
    m_mediaTree->setColumnWidth(0, 310);
    m_mediaTree->setColumnWidth(1, 70);
    m_mediaTree->setColumnWidth(2, qMax(0, m_mediaTree->width() - bar - 380));
    m_playTree->setColumnWidth(0, 20);
    m_playTree->setColumnWidth(1, 270);
    m_playTree->setColumnWidth(2, qMax(0, m_playTree->width() - bar - 300));
}
