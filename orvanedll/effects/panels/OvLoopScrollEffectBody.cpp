#include "effects/panels/OvLoopScrollEffectBody.h"

#include "effects/OvEffectParamList.h"
#include "ui/OvComboBox.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QVBoxLayout>

OvLoopScrollEffectBody::OvLoopScrollEffectBody(QWidget *parent) : OvEffectRowsPanelBody(parent)
{
    buildForm({349, 49});
    addDirectionRow();
    addRow({"frame_3", "horizontalLayout_3", "label_4", QT_TR_NOOP("速度："), "slider_Speed", "spin_Speed", 0, 100,
            "period", OvEffectParamScale::whole()});
}

void OvLoopScrollEffectBody::addDirectionRow()
{
    QFrame *frame = addRowFrame("frame_4", "horizontalLayout_4");
    addEffectRowLabel(frame, QStringLiteral("label_5"), QT_TR_NOOP("方向："), context());
    m_direction = new OvComboBox(frame);
    m_direction->setObjectName(QStringLiteral("comboBox"));
    // 220 wide where the page has the room, narrower on its narrowest.
    m_direction->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_direction->setFixedHeight(22);
    m_direction->setMinimumWidth(140);
    m_direction->setMaximumWidth(220);
    for (const char *text : {QT_TR_NOOP("向左"), QT_TR_NOOP("向右"), QT_TR_NOOP("向上"), QT_TR_NOOP("向下")})
        m_direction->addItem(QCoreApplication::translate(context(), text));
    frame->layout()->addWidget(m_direction);
    frame->layout()->addItem(new QSpacerItem(144, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    connect(m_direction, QOverload<int>::of(&QComboBox::currentIndexChanged), m_direction,
            [this](int index) { onDirectionChosen(index); });
}

void OvLoopScrollEffectBody::onDirectionChosen(int index)
{
    if (!programFileItem())
        return;
    // Items: leftward, rightward, upward, downward.
    setEffectParamValue(m_params, QStringLiteral("rollWay"), index < 2 ? int(AcrossAxis) : int(DownAxis));
    setEffectParamValue(m_params, QStringLiteral("clockwise"), index % 2 != 1);
    emit paramChanged();
}

void OvLoopScrollEffectBody::setParams(const QList<RenderEffectParam> &params)
{
    const int axis = nearestInt(effectParamValue(params, QStringLiteral("rollWay")));
    const bool towardsStart = effectParamBool(params, QStringLiteral("clockwise"));
    {
        const QSignalBlocker blocker(m_direction);
        m_direction->setCurrentIndex((axis == AcrossAxis ? 0 : 2) + (towardsStart ? 0 : 1));
    }
    OvEffectRowsPanelBody::setParams(params);
}
