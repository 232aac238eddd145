#include "effects/panels/OvSeniorRGBEffectPanelBody.h"

#include "effects/OvEffectParamList.h"
#include "effects/panels/OvEffectControlRow.h"
#include "effects/panels/OvEffectSpinBoxes.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

OvSeniorRGBEffectPanelBody::OvSeniorRGBEffectPanelBody(QWidget *parent) : OvEffectRowsPanelBody(parent)
{
    buildForm({636, 124});
    // p0 is the centre, p1 to p4 the top-left, top-right, bottom-left and
    // bottom-right corners.
    const Point points[] = {
        {"frame", "label_2", QT_TR_NOOP("中心点："), 3, "Ceter"},
        {"frame_6", "label_22", QT_TR_NOOP("左上角："), 23, "LT"},
        {"frame_7", "label_26", QT_TR_NOOP("右上角："), 27, "RT"},
        {"frame_8", "label_30", QT_TR_NOOP("左下角："), 31, "LB"},
        {"frame_9", "label_34", QT_TR_NOOP("右下角："), 35, "RB"},
    };
    for (int index = 0; index < 5; ++index)
        addPoint(index, points[index]);
}

void OvSeniorRGBEffectPanelBody::addPoint(int index, const Point &point)
{
    const QByteArray layout = "horizontalLayout" + QByteArray(point.frame).mid(5);
    QFrame *frame = addRowFrame(point.frame, layout.constData(), 4);
    // 100 wide where the page has the room; on its narrowest the title
    // gives way down to what its text needs.
    QLabel *title = addEffectRowLabel(frame, QLatin1String(point.title), point.text, context(), 100);
    title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    title->setMinimumWidth(70);
    const char *names[] = {"R", "G", "B"};
    const char *keys[] = {"r", "g", "b"};
    for (int component = 0; component < 3; ++component)
        addComponent(frame, point.firstLabel + component, names[component],
                     QStringLiteral("spin_%1%2").arg(QLatin1String(point.spinPrefix), QLatin1String(names[component])),
                     QStringLiteral("p%1_%2").arg(index).arg(QLatin1String(keys[component])));
    frame->layout()->addItem(new QSpacerItem(144, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

void OvSeniorRGBEffectPanelBody::addComponent(QFrame *frame, int labelNumber, const char *text, const QString &spin,
                                              const QString &key)
{
    addEffectRowLabel(frame, QStringLiteral("label_%1").arg(labelNumber), text, context(), 16, Qt::AlignCenter);
    auto *box = new QSpinBox(frame);
    box->setObjectName(spin);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    box->setFixedSize(50, 22);
    // With no slider beside them, the spin boxes are what Tab walks.
    box->setFocusPolicy(Qt::StrongFocus);
    box->setKeyboardTracking(true);
    box->setRange(-100, 100);
    OvEffectSpinBoxes::useUnshapedDigits(box);
    frame->layout()->addWidget(box);
    m_spins.insert(key, box);
    connect(box, QOverload<int>::of(&QSpinBox::valueChanged), box,
            [this, box, key] { onParamValueChanged(key, m_scale.stored(box->value())); });
}

void OvSeniorRGBEffectPanelBody::setParams(const QList<RenderEffectParam> &params)
{
    for (auto it = m_spins.cbegin(); it != m_spins.cend(); ++it)
        OvEffectSpinBoxes::show(it.value(), m_scale.control(effectParamValue(params, it.key())));
    OvEffectRowsPanelBody::setParams(params);
}
