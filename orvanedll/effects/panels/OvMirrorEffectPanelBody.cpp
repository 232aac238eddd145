#include "effects/panels/OvMirrorEffectPanelBody.h"

#include "effects/OvEffectParamList.h"
#include "effects/panels/OvEffectSwitchLook.h"

#include "widgets/OvToolButton.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QVBoxLayout>

OvMirrorEffectPanelBody::OvMirrorEffectPanelBody(QWidget *parent) : OvEffectRowsPanelBody(parent)
{
    buildForm({358, 25});
    column()->setSpacing(0);
    QFrame *frame = addRowFrame("frame", "horizontalLayout", 15);
    m_horizontal = addSwitch(frame, "checkBox_H", QT_TR_NOOP("水平"), "bx");
    m_vertical = addSwitch(frame, "checkBox_V", QT_TR_NOOP("垂直"), "by");
    frame->layout()->addItem(new QSpacerItem(168, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

OvUILIB::OvToolButton *OvMirrorEffectPanelBody::addSwitch(QWidget *frame, const char *name, const char *text,
                                                          const char *key)
{
    auto *button = new OvUILIB::OvToolButton(frame);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(70, 23);
    button->setText(QCoreApplication::translate(context(), text));
    setEffectSwitchLook(button);
    frame->layout()->addWidget(button);
    const QString param = QLatin1String(key);
    connect(button, &QAbstractButton::clicked, button,
            [this, button, param] { onParamValueChanged(param, button->isChecked()); });
    return button;
}

void OvMirrorEffectPanelBody::setParams(const QList<RenderEffectParam> &params)
{
    {
        const QSignalBlocker horizontal(m_horizontal);
        const QSignalBlocker vertical(m_vertical);
        m_horizontal->setChecked(effectParamBool(params, QStringLiteral("bx")));
        m_vertical->setChecked(effectParamBool(params, QStringLiteral("by")));
    }
    OvEffectRowsPanelBody::setParams(params);
}
