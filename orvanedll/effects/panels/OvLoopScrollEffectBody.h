#pragma once
// The loop scroll panel: the direction the picture scrolls round in (one
// choice written as an axis, "rollWay" 1 across or 2 down, and a sense,
// "clockwise" true towards the left or the top) and the speed, 0 to 100.
#include "effects/panels/OvEffectRowsPanelBody.h"

class OvComboBox;

class OvLoopScrollEffectBody : public OvEffectRowsPanelBody
{
    Q_OBJECT
public:
    enum { AcrossAxis = 1, DownAxis = 2 };

    explicit OvLoopScrollEffectBody(QWidget *parent = nullptr);

    void setParams(const QList<RenderEffectParam> &params) override;

private:
    void addDirectionRow();
    void onDirectionChosen(int index);

    OvComboBox *m_direction = nullptr;
};
