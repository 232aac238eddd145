#pragma once
// The mirror panel: two switches, mirror left to right ("bx") and top to
// bottom ("by"); both may be on.
#include "effects/panels/OvEffectRowsPanelBody.h"

namespace OvUILIB {
class OvToolButton;
}

class OvMirrorEffectPanelBody : public OvEffectRowsPanelBody
{
    Q_OBJECT
public:
    explicit OvMirrorEffectPanelBody(QWidget *parent = nullptr);

    void setParams(const QList<RenderEffectParam> &params) override;

private:
    OvUILIB::OvToolButton *addSwitch(QWidget *frame, const char *name, const char *text, const char *key);

    OvUILIB::OvToolButton *m_horizontal = nullptr;
    OvUILIB::OvToolButton *m_vertical = nullptr;
};
