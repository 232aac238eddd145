#include "ui/programeditor/OvAddPrePlanDlg.h"

#include "ui/programeditor/OvActiveGroupKind.h"
#include "ui/programeditor/OvAddPrePlanCmbBoxModel.h"
#include "ui/programeditor/st_SavePrePlanParam.h"

#include "media/OvMediaItemBase.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "shell/OvUserOperations.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "dialogs/OvFrameDialog.h"
#include "dialogs/OvTipDlg.h"
#include "ovconfig/OvConfiger.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int bodyHeight = 70;
constexpr int invokeRowHeight = 30;

const char *radioStyle =
    "QRadioButton::indicator{width:24px;height:24px;}"
    "QRadioButton::indicator:unchecked{image:url(:/control/Resources/control/btn_noselmoshi_dis_nor_hot_pre_02.png);}"
    "QRadioButton::indicator:unchecked:hover{image:url(:/control/Resources/control/btn_noselmoshi_dis_nor_hot_pre_03.png);}"
    "QRadioButton::indicator:unchecked:pressed{image:url(:/control/Resources/control/btn_noselmoshi_dis_nor_hot_pre_04.png);}"
    "QRadioButton::indicator:checked{image:url(:/control/Resources/control/btn_selmoshi_dis_nor_hot_pre_02.png);}"
    "QRadioButton::indicator:checked:hover{image:url(:/control/Resources/control/btn_selmoshi_dis_nor_hot_pre_03.png);}"
    "QRadioButton::indicator:checked:pressed{image:url(:/control/Resources/control/btn_selmoshi_dis_nor_hot_pre_04.png);}"
    "QRadioButton:checked{color:#8befdb;}";

QFrame *rowFrame(const char *name, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    return frame;
}

} // namespace

OvAddPrePlanDlg::OvAddPrePlanDlg(QWidget *parent) : OvDialogContentBase(parent)
{
    setObjectName(QStringLiteral("OvAddPrePlanDlg"));
    setStyleSheet(QLatin1String(radioStyle));
    resize(429, bodyHeight);
    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(20, 4, 20, 4);

    QFrame *nameRow = rowFrame("frame_2", this);
    m_label = new QLabel(tr("预案名称："), nameRow);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setMinimumWidth(71);
    m_name = new QComboBox(nameRow);
    m_name->setObjectName(QStringLiteral("cmb_prePlanName"));
    m_name->setEditable(true);
    m_name->setFixedSize(223, 22);
    nameRow->layout()->addWidget(m_label);
    nameRow->layout()->addWidget(m_name);
    static_cast<QHBoxLayout *>(nameRow->layout())->addStretch(1);
    rows->addWidget(nameRow);

    buildInvokeRow();
    rows->addWidget(m_invokeRow);

    QFrame *notifyRow = rowFrame("frame_3", this);
    m_notify = new OvUILIB::OvToolButton(notifyRow);
    m_notify->setObjectName(QStringLiteral("chkNotify"));
    m_notify->setText(tr("不再提醒"));
    m_notify->setCheckable(true);
    OvUILIB::setCheckBoxStyle(m_notify);
    notifyRow->layout()->addWidget(m_notify);
    static_cast<QHBoxLayout *>(notifyRow->layout())->addStretch(1);
    rows->addWidget(notifyRow);

    m_suggestions = currentProgramBaseNames();
    auto *model = new OvAddPrePlanCmbBoxModel(m_suggestions, m_name);
    m_name->setModel(model);
    auto *completer = new QCompleter(model, m_name);
    completer->popup()->setStyleSheet(QStringLiteral("background:#2a2a2b;color:#eeeeee;"));
    m_name->setCompleter(completer);
    m_name->setInsertPolicy(QComboBox::NoInsert);
    m_name->setEditText(QString());

    setInvokeChoiceVisible(false);
    m_notify->setChecked(OvConfiger::instance()->getConfigBool(QLatin1String(noTipKey)));
    setTabOrder(m_name, m_normal);
    setTabOrder(m_normal, m_insert);
    setTabOrder(m_insert, m_notify);
}

void OvAddPrePlanDlg::buildInvokeRow()
{
    m_invokeRow = rowFrame("frame", this);
    auto *label = new QLabel(tr("调用模式："), m_invokeRow);
    label->setObjectName(QStringLiteral("label_startTime"));
    label->setMinimumWidth(71);
    m_normal = new QRadioButton(tr("主节目"), m_invokeRow);
    m_normal->setObjectName(QStringLiteral("radioButton_normal"));
    m_normal->setChecked(true);
    m_insert = new QRadioButton(tr("插播"), m_invokeRow);
    m_insert->setObjectName(QStringLiteral("radioButton_insert"));
    m_invokeRow->layout()->addWidget(label);
    m_invokeRow->layout()->addWidget(m_normal);
    m_invokeRow->layout()->addWidget(m_insert);
    static_cast<QHBoxLayout *>(m_invokeRow->layout())->addStretch(1);
}

QStringList OvAddPrePlanDlg::currentProgramBaseNames()
{
    OvStageManager *stages = OvStageManager::instance();
    OvStageItem *stage = stages ? stages->currentStage() : nullptr;
    OvProgramItem *program = stage ? stage->currentProgram() : nullptr;
    if (!program)
        return QStringList();
    QStringList paths;
    for (OvProgramFileItem *file : program->getAllFiles())
        if (OvMediaItemBase *media = file ? file->mediaItem() : nullptr)
            paths.append(media->path());
    return uniqueBaseNames(paths);
}

QStringList OvAddPrePlanDlg::uniqueBaseNames(const QStringList &paths)
{
    QStringList names;
    for (const QString &path : paths) {
        const QString base = QFileInfo(path).completeBaseName();
        if (!base.isEmpty() && !names.contains(base))
            names.append(base);
    }
    return names;
}

void OvAddPrePlanDlg::setInvokeChoiceVisible(bool visible)
{
    m_invokeRow->setVisible(visible);
    setFixedHeight(bodyHeight + (visible ? invokeRowHeight : 0));
}

bool OvAddPrePlanDlg::insertChosen() const
{
    return m_insert->isChecked();
}

void OvAddPrePlanDlg::setLabelText(const QString &label)
{
    m_label->setText(label);
}

void OvAddPrePlanDlg::setName(const QString &name)
{
    m_name->setEditText(name);
    m_name->lineEdit()->selectAll();
}

QString OvAddPrePlanDlg::name() const
{
    return m_name->currentText();
}

void OvAddPrePlanDlg::setParam(void *param)
{
    if (param)
        setName(static_cast<st_SavePrePlanParam *>(param)->name);
}

void OvAddPrePlanDlg::getParam(void *result)
{
    if (!result)
        return;
    auto *record = static_cast<st_SavePrePlanParam *>(result);
    record->name = name();
    record->insert = insertChosen();
}

void OvAddPrePlanDlg::refuseBlankName()
{
    QString title;
    QString text;
    switch (OvActiveGroupKind::current()) {
    case OvActiveGroupKind::MainKv:
        title = tr("另存为主KV");
        text = tr("主KV名称为空");
        break;
    case OvActiveGroupKind::PrePlan:
        title = tr("另存为播放预案");
        text = tr("预案名称为空");
        break;
    case OvActiveGroupKind::Program:
        title = tr("另存为节目");
        text = tr("节目名称为空");
        break;
    case OvActiveGroupKind::None:
        // No active group tells the kind: the opener's title does.
        title = frameDialog() ? frameDialog()->windowTitle() : QString();
        text = tr("名称为空");
        break;
    }
    OvTipDlg::information(this, title, text, OvFrameDialog::Ok);
}

bool OvAddPrePlanDlg::onOk()
{
    if (name().trimmed().isEmpty()) {
        refuseBlankName();
        return false;
    }
    const bool noTip = m_notify->isChecked();
    if (noTip != OvConfiger::instance()->getConfigBool(QLatin1String(noTipKey)))
        OvUserOperations::shared()->applySysSetting({{QLatin1String(noTipKey), noTip}});
    return true;
}
