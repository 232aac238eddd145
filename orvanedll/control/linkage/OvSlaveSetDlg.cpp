#include "control/linkage/OvSlaveSetDlg.h"

#include "ovconfig/OvConfiger.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
const int modeTypeRegistered = qRegisterMetaType<E_PrePlanSysnMode>("E_PrePlanSysnMode");
}

OvSlaveSetDlg::OvSlaveSetDlg()
{
    (void)modeTypeRegistered;
    buildForm();
    comboBox_sysnPrePlan->setCurrentIndex(int(storedMode()));
}

void OvSlaveSetDlg::buildForm()
{
    setObjectName(QStringLiteral("OvSlaveSetDlg"));
    setWindowTitle(tr("OvSlaveSetDlg"));
    resize(318, 28);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame_sysnPrePlan"));
    frame->setFixedHeight(28);
    auto *row = new QHBoxLayout(frame);
    row->setObjectName(QStringLiteral("horizontalLayout_4"));
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(tr("预案执行:"), frame);
    label->setObjectName(QStringLiteral("label_4"));
    label->setFixedWidth(64);
    comboBox_sysnPrePlan = new QComboBox(frame);
    comboBox_sysnPrePlan->setObjectName(QStringLiteral("comboBox_sysnPrePlan"));
    comboBox_sysnPrePlan->setFixedSize(252, 21);
    comboBox_sysnPrePlan->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLength);
    comboBox_sysnPrePlan->addItems({tr("按序号同步"), tr("按名称同步")});
    label->setBuddy(comboBox_sysnPrePlan);
    row->addWidget(label);
    row->addWidget(comboBox_sysnPrePlan);
    row->addSpacerItem(new QSpacerItem(385, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addWidget(frame);
}

E_PrePlanSysnMode OvSlaveSetDlg::storedMode()
{
    const QVariant stored = OvConfiger::instance()->value(QLatin1String(modeKey));
    if (stored.userType() == qMetaTypeId<E_PrePlanSysnMode>())
        return stored.value<E_PrePlanSysnMode>();
    bool number = false;
    const int value = stored.toInt(&number);
    return number && value == PrePlanSysnByName ? PrePlanSysnByName : PrePlanSysnByIndex;
}

void OvSlaveSetDlg::getParam(void *result)
{
    auto *settings = static_cast<QVariantMap *>(result);
    if (!settings)
        return;
    const int chosen = comboBox_sysnPrePlan->currentIndex();
    if (chosen != OvConfiger::instance()->getConfigInt(QLatin1String(modeKey)))
        settings->insert(QLatin1String(modeKey), chosen);
}
