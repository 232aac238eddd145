#include "ui/propertypanels/OvEffectPanelBase.h"

#include "ui/propertypanels/OvPanelPictures.h"

#include "shell/OvUnavailableNotice.h"

#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

OvEffectPanelBase::OvEffectPanelBase(E_RenderEffectType type, QWidget *parent) : QFrame(parent), m_type(type)
{
    setObjectName(QStringLiteral("effectPanel_%1").arg(type));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    auto *head = new QFrame(this);
    head->setObjectName(QStringLiteral("effectHeader"));
    auto *headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(0, 0, 0, 0);
    m_fold = new OvUILIB::OvToolButton(head);
    m_fold->setObjectName(QStringLiteral("btn_FoldEffect"));
    m_fold->setFixedSize(18, 18);
    m_fold->setCheckable(true);
    const QString pictures = QStringLiteral(":/settingPanel/Resources/settingPanel/");
    OvPanelPictures::setCheckPictures(m_fold, pictures + QStringLiteral("btn_openfile_dis_nor_hot_pre.png"),
                                      pictures + QStringLiteral("btn_closefile_dis_nor_hot_pre.png"));
    m_title = new QLabel(head);
    m_title->setMinimumWidth(90);
    m_enable = new OvUILIB::OvToolButton(head);
    m_enable->setObjectName(QStringLiteral("btn_EffectEnable"));
    m_keyFrame = new OvUILIB::OvToolButton(head);
    m_keyFrame->setObjectName(QStringLiteral("btn_EffectKeyFrame"));
    for (OvUILIB::OvToolButton *check : {m_enable, m_keyFrame}) {
        check->setCheckable(true);
        OvUILIB::setCheckBoxStyle(check);
        // The switches only show the effect's state: changing them belongs
        // to the effects area's panels.
        check->setEnabled(false);
    }
    m_enable->setText(tr("启用"));
    m_keyFrame->setText(tr("关键帧"));
    headRow->addWidget(m_fold);
    headRow->addWidget(m_title);
    headRow->addStretch();
    headRow->addWidget(m_enable);
    headRow->addWidget(m_keyFrame);
    column->addWidget(head);
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("effectParamArea"));
    auto *bodyColumn = new QVBoxLayout(m_body);
    bodyColumn->setContentsMargins(20, 0, 0, 0);
    auto *notice = new QLabel(OvUnavailableNotice::text(), m_body);
    notice->setObjectName(QStringLiteral("effectUnavailable"));
    notice->setWordWrap(true);
    notice->setStyleSheet(QStringLiteral("color:#8a8a90;"));
    m_values = new QLabel(m_body);
    m_values->setObjectName(QStringLiteral("effectValues"));
    m_values->setWordWrap(true);
    bodyColumn->addWidget(notice);
    bodyColumn->addWidget(m_values);
    column->addWidget(m_body);
    connect(m_fold, &QAbstractButton::toggled, m_body, &QWidget::setHidden);
    QString name, second;
    effectNames(type, name, second);
    setTitle(name.isEmpty() ? tr("效果 %1").arg(type) : name);
}

QList<RenderEffectParam> OvEffectPanelBase::defaultEffectParams(E_RenderEffectType type)
{
    return ::defaultEffectParams(type);
}

void OvEffectPanelBase::setParams(const QList<RenderEffectParam> &params)
{
    m_params = params;
    showParams();
}

void OvEffectPanelBase::showParams()
{
    QStringList shown;
    for (const RenderEffectParam &param : m_params)
        shown << QStringLiteral("%1 = %2").arg(param.name, param.value.toString());
    m_values->setText(shown.join(QStringLiteral(", ")));
}

void OvEffectPanelBase::setEffectEnabled(bool on)
{
    m_enable->setChecked(on);
}

bool OvEffectPanelBase::isEffectEnabledShown() const
{
    return m_enable->isChecked();
}

void OvEffectPanelBase::setKeyFrameOn(bool on)
{
    m_keyFrame->setChecked(on);
}

bool OvEffectPanelBase::isKeyFrameShown() const
{
    return m_keyFrame->isChecked();
}

void OvEffectPanelBase::setTitle(const QString &title)
{
    m_title->setText(title);
}

QString OvEffectPanelBase::title() const
{
    return m_title->text();
}

void OvEffectPanelBase::setNoParamState()
{
    m_fold->setChecked(true);
    m_fold->setEnabled(false);
    m_noParams = true;
    m_body->setEnabled(false);
}

void OvEffectPanelBase::setNormalState()
{
    m_fold->setEnabled(true);
    m_fold->setChecked(false);
    m_noParams = false;
    m_body->setEnabled(!m_heldByTimeLine);
}

void OvEffectPanelBase::setHeldByTimeLine(bool held)
{
    m_heldByTimeLine = held;
    m_body->setEnabled(!held && !m_noParams);
}

void OvEffectPanelBase::reset()
{
    m_fold->setChecked(true);
    m_body->hide();
}
