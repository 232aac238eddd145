#include "effects/panels/OvEffectPanelBase.h"

#include "effects/panels/OvEffectPanelBody.h"
#include "effects/panels/OvEffectPanelRegistry.h"
#include "effects/panels/OvEffectPanelsLog.h"

#include "commands/EffectEffectOnOff.h"
#include "programs/OvProgramFileEffects.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/st_ProgramFileInfoStru.h"
#include "stage/OvRenderEffects.h"

#include "command/OvCommandManager.h"
#include "msgbus/OvMsgEngine.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QVBoxLayout>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initEffectPanelPictures()
{
    static const bool loaded = [] {
        Q_INIT_RESOURCE(effectpanel_pictures);
        return true;
    }();
    Q_UNUSED(loaded)
}

namespace {
const QString pictures = QStringLiteral(":/settingPanel/Resources/settingPanel/");

QString picture(const char *name)
{
    return pictures + QLatin1String(name);
}

QString displayName(int type)
{
    return effectDisplayName(type);
}
} // namespace

OvEffectPanelBase::OvEffectPanelBase(int type, QWidget *parent) : QWidget(parent), m_type(type)
{
    initEffectPanelPictures();
    setObjectName(QStringLiteral("OvEffectPanelBase"));
    setWindowTitle(QStringLiteral("OvEffectPanelBase"));
    resize(412, 24);
    m_column = new QVBoxLayout(this);
    m_column->setObjectName(QStringLiteral("verticalLayout"));
    m_column->setSpacing(1);
    m_column->setContentsMargins(0, 0, 0, 0);
    buildHeadRow();
    decorateButtons();
    m_body = createEffectPanelBody(type);
    if (m_body)
        placeBody();
    else
        placeUnavailableNote();
    connectButtons();
    const QString name = displayName(type);
    setEffectName(name.isEmpty() ? tr("效果 %1").arg(type) : name);
}

void OvEffectPanelBase::buildHeadRow()
{
    m_head = new QFrame(this);
    m_head->setObjectName(QStringLiteral("frame"));
    m_head->setFrameShape(QFrame::StyledPanel);
    m_head->setFrameShadow(QFrame::Raised);
    m_row = new QHBoxLayout(m_head);
    m_row->setObjectName(QStringLiteral("horizontalLayout"));
    m_row->setSpacing(0);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_fold = addHeadButton("btn_Fold", 18);
    m_fold->setCheckable(true);
    addSpacer(2);
    m_name = new QLabel(QStringLiteral("EffectName"), m_head);
    m_name->setObjectName(QStringLiteral("label_EffName"));
    m_name->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_name->setMinimumWidth(nameMinimumWidth);
    m_row->addWidget(m_name);
    // The gaps between the name and the buttons give way on a narrow page,
    // so the row never runs out under the page's edge.
    addSpacer(100, QSizePolicy::Preferred);
    m_restore = addHeadButton("btn_Restore", 18);
    addSpacer(16);
    m_delete = addHeadButton("btn_Delete", 18);
    addSpacer(30, QSizePolicy::Preferred);
    m_enabled = addHeadButton("chk_Enabled", 14);
    m_enabled->setCheckable(true);
    addSpacer(30, QSizePolicy::Preferred);
    m_timeEdit = addHeadButton("btn_timeEdit", 18);
    m_timeEdit->setCheckable(true);
    // Time-line editing of an effect's values is reached from the time line
    // itself; the head row keeps the button for it hidden.
    m_timeEdit->hide();
    addSpacer(40, QSizePolicy::Expanding);
    m_column->addWidget(m_head);
}

OvUILIB::OvToolButton *OvEffectPanelBase::addHeadButton(const char *name, int side)
{
    auto *button = new OvUILIB::OvToolButton(m_head);
    button->setObjectName(QLatin1String(name));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setFixedSize(side, side);
    button->setFocusPolicy(Qt::StrongFocus);
    m_row->addWidget(button);
    return button;
}

void OvEffectPanelBase::addSpacer(int width, QSizePolicy::Policy policy)
{
    m_row->addItem(new QSpacerItem(width, 20, policy, QSizePolicy::Minimum));
}

void OvEffectPanelBase::decorateButtons()
{
    OvUILIB::setCheckImageFiles(m_fold, picture("btn_openfile_dis_nor_hot_pre.png"),
                                picture("btn_closefile_dis_nor_hot_pre.png"));
    m_fold->setToolTip(tr("折叠/展开"));
    OvUILIB::setButtonImageFile(m_restore, picture("btn_revert_dis_nor_hot_press.png"));
    m_restore->setToolTip(tr("还原"));
    OvUILIB::setButtonImageFile(m_delete, picture("btn_clear_dis_nor_hot_pre.png"));
    m_delete->setToolTip(tr("关闭"));
    OvUILIB::setCheckImageFiles(m_enabled, picture("btn_notcheck_dis_nor_hot_pre.png"),
                                picture("btn_check_dis_nor_hot_pre.png"));
    m_enabled->setToolTip(tr("启用"));
    OvUILIB::setCheckImageFiles(m_timeEdit, picture("btn_openshijie_dis_nor_hot_pre.png"),
                                picture("btn_selopenshijie_dis_nor_hot_pre.png"));
    m_timeEdit->setToolTip(tr("时间线编辑"));
    m_timeEdit->setEnabled(timeLineKind() > 0);
}

void OvEffectPanelBase::placeBody()
{
    // Every panel's labels line up in one column, whatever width its own
    // form gave them; the cover and advanced RGB panels lay theirs out
    // around pictures and keep their own.
    if (m_type != CoverEffect && m_type != AdvancedRgbEffect)
        for (QLabel *label : m_body->findChildren<QLabel *>())
            label->setFixedWidth(bodyLabelWidth);
    m_column->addWidget(m_body);
    connect(m_body, &OvEffectPanelBody::paramChanged, this, &OvEffectPanelBase::onParamChanged);
}

void OvEffectPanelBase::placeUnavailableNote()
{
    m_unavailable = new QWidget(this);
    m_unavailable->setObjectName(QStringLiteral("effectParamArea"));
    auto *column = new QVBoxLayout(m_unavailable);
    column->setContentsMargins(20, 2, 4, 2);
    auto *note = new QLabel(tr("此效果的参数面板在当前版本中不可用。"), m_unavailable);
    note->setObjectName(QStringLiteral("effectUnavailable"));
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color:#8a8a90;"));
    m_values = new QLabel(m_unavailable);
    m_values->setObjectName(QStringLiteral("effectValues"));
    m_values->setWordWrap(true);
    column->addWidget(note);
    column->addWidget(m_values);
    m_column->addWidget(m_unavailable);
}

void OvEffectPanelBase::connectButtons()
{
    connect(m_fold, &QAbstractButton::clicked, this, &OvEffectPanelBase::onFold);
    connect(m_restore, &QAbstractButton::clicked, this, &OvEffectPanelBase::onRestore);
    connect(m_delete, &QAbstractButton::clicked, this, &OvEffectPanelBase::onDelete);
    connect(m_enabled, &QAbstractButton::clicked, this, &OvEffectPanelBase::onEnable);
    connect(m_timeEdit, &QAbstractButton::clicked, this, &OvEffectPanelBase::onTimeEdit);
}

QList<RenderEffectParam> OvEffectPanelBase::defaultEffectParams(int type)
{
    return ::defaultEffectParams(static_cast<E_RenderEffectType>(type));
}

QWidget *OvEffectPanelBase::paramArea() const
{
    return m_body ? static_cast<QWidget *>(m_body) : m_unavailable;
}

// --- binding and state the page sets

void OvEffectPanelBase::setProgramFileItem(OvProgramFileItem *file)
{
    m_file = file;
}

OvProgramFileItem *OvEffectPanelBase::programFileItem() const
{
    OvProgramFileItem *file = m_file.data();
    return file && !file->isExpired() ? file : nullptr;
}

void OvEffectPanelBase::setParams(const QList<RenderEffectParam> &params)
{
    const QString name = displayName(m_type);
    if (!name.isEmpty())
        setEffectName(name);
    m_params = params;
    if (m_body) {
        m_body->setParams(params);
        return;
    }
    QStringList shown;
    for (const RenderEffectParam &param : params)
        shown << QStringLiteral("%1 = %2").arg(param.name, param.value.toString());
    m_values->setText(shown.join(QStringLiteral(", ")));
}

QList<RenderEffectParam> OvEffectPanelBase::params() const
{
    return m_body ? m_body->getParams() : m_params;
}

void OvEffectPanelBase::setEffectName(const QString &name)
{
    m_name->setText(name);
    // The name keeps its whole width when the head row gives way on a
    // narrow page: a minimum set on the label is what the row shrinks it
    // to, whatever its text needs.
    m_name->ensurePolished();
    m_name->setMinimumWidth(qMax(nameMinimumWidth, m_name->sizeHint().width()));
}

QString OvEffectPanelBase::title() const
{
    return m_name->text();
}

void OvEffectPanelBase::setEffectEnabled(bool on)
{
    m_enabled->setChecked(on);
}

bool OvEffectPanelBase::isEffectEnabledShown() const
{
    return m_enabled->isChecked();
}

void OvEffectPanelBase::setEffectLineEdit(bool on)
{
    m_timeEdit->setChecked(on);
}

bool OvEffectPanelBase::isEffectLineEditShown() const
{
    return m_timeEdit->isChecked();
}

void OvEffectPanelBase::setFoldable(bool foldable)
{
    m_foldable = foldable;
    m_fold->setChecked(!foldable);
    m_fold->setEnabled(foldable);
    applyEditState();
}

void OvEffectPanelBase::foldBody()
{
    m_fold->setChecked(true);
    paramArea()->hide();
}

void OvEffectPanelBase::setHeldByTimeLine(bool held)
{
    m_heldByTimeLine = held;
    applyEditState();
}

void OvEffectPanelBase::applyEditState()
{
    const bool byHand = !m_lineEditOn && !m_heldByTimeLine;
    m_restore->setEnabled(byHand && m_foldable);
    paramArea()->setEnabled(byHand);
}

// --- the clicks

OvProgramFileItem *OvEffectPanelBase::fileFor(const char *what)
{
    OvProgramFileItem *file = programFileItem();
    if (!file) {
        // A file that was deleted or left its program is let go of here.
        m_file = nullptr;
        qCWarning(lcEffectPanels, "effect %d: %s not run, the panel shows no file", m_type, what);
    }
    return file;
}

void OvEffectPanelBase::warnRefused(const char *what) const
{
    qCWarning(lcEffectPanels, "effect %d: the %s command was refused", m_type, what);
}

int OvEffectPanelBase::timeLineKind() const
{
    return g_EffectTimeLineMap().value(m_type, 0);
}

void OvEffectPanelBase::onFold(bool folded)
{
    paramArea()->setHidden(folded);
}

void OvEffectPanelBase::onRestore()
{
    emit restoreClicked();
    OvProgramFileItem *file = fileFor("restore");
    if (!file)
        return;
    if (m_type == CoverEffect) {
        // The cover's look lives in the file's shape: back to the flower,
        // not reversed; its size, points and picture stay for a later pick.
        st_ProgramFileInfoStru &record = file->record();
        record.coverShape.kind = CoverShape::Flower;
        record.coverShape.reverse = false;
        applyDefaultParams();
        return;
    }
    if (m_body)
        m_body->restoreDefaults();
    else
        applyDefaultParams();
}

void OvEffectPanelBase::applyDefaultParams()
{
    OvProgramFileItem *file = fileFor("restore");
    if (file && !OvProgramFileEffects::executeModifyEffect(file, m_type, defaultEffectParams(m_type)))
        warnRefused("modify-effect");
}

void OvEffectPanelBase::onDelete()
{
    emit deleteClicked();
    OvProgramFileItem *file = fileFor("delete");
    if (!file)
        return;
    if (!OvProgramFileEffects::executeRemoveEffect(file, m_type)) {
        warnRefused("remove-effect");
        return;
    }
    OvProgramItem *program = file->program();
    const int kind = timeLineKind();
    if (!program || program->dataType() != TimeLineDataType || kind <= 0)
        return;
    // A time-line program drops the removed effect's key-frame line too.
    if (!OvCMD::executeCommand(std::make_shared<CmdImpl::Effect::EffectOnOff>(file, kind, false)).executed)
        warnRefused("key-frame line off");
}

void OvEffectPanelBase::onEnable(bool on)
{
    emit enbaledChanged(on);
    OvProgramFileItem *file = fileFor("switch");
    if (file && OvProgramFileEffects::executeEnableEffect(file, m_type, on))
        return;
    if (file)
        warnRefused("enable-effect");
    // The switch keeps showing the effect's state, not the refused click.
    const QSignalBlocker blocker(m_enabled);
    m_enabled->setChecked(!on);
}

void OvEffectPanelBase::onTimeEdit(bool on)
{
    OvProgramFileItem *file = fileFor("time-line edit");
    if (!file)
        return;
    if (!OvProgramFileEffects::executeLineEditEffect(file, m_type, on))
        warnRefused("line-edit-effect");
    m_lineEditOn = on;
    applyEditState();
    if (!OvCMD::executeCommand(std::make_shared<CmdImpl::Effect::EffectOnOff>(file, timeLineKind(), on)).executed)
        warnRefused("key-frame line switch");
    if (!on)
        OvMsgEngine::instance()->sendPointer(CurrentFileMessage, static_cast<void *>(file), false);
}

void OvEffectPanelBase::onParamChanged()
{
    OvProgramFileItem *file = fileFor("parameter change");
    if (file && !OvProgramFileEffects::executeModifyEffect(file, m_type, m_body->getParams()))
        warnRefused("modify-effect");
}
