#pragma once
// The advanced RGB panel: a red, green and blue offset (hundredths from -1
// to 1) at the centre and each corner of the picture, which the effect blends
// between over the picture's surface. Fifteen spin boxes, five rows of three.
#include "effects/panels/OvEffectRowsPanelBody.h"

#include <QMap>

class QSpinBox;

class OvSeniorRGBEffectPanelBody : public OvEffectRowsPanelBody
{
    Q_OBJECT
public:
    explicit OvSeniorRGBEffectPanelBody(QWidget *parent = nullptr);

    void setParams(const QList<RenderEffectParam> &params) override;

private:
    struct Point
    {
        const char *frame;
        const char *title;
        const char *text;
        int firstLabel;
        const char *spinPrefix;
    };
    void addPoint(int index, const Point &point);
    void addComponent(QFrame *frame, int labelNumber, const char *text, const QString &spin, const QString &key);

    // Key ("p0_r" .. "p4_b") -> its spin box, in the keys' order.
    QMap<QString, QSpinBox *> m_spins;
    OvEffectParamScale m_scale = OvEffectParamScale::fraction();
};
