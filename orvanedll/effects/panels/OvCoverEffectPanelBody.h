#pragma once
// The parameter panel of the cover effect: which shape masks the placed
// file (nine built-in shapes, a polygon drawn in the mask editor, or a mask
// picture file) and whether the mask is reversed. The shape lives in the
// bound file's record, not in the parameter list: the panel writes it there
// and emits paramChanged, and the frame's modify-effect command carries it
// to the effect on every station. Unbound, choosing a shape only shows or
// hides the editor, and reverse only changes the list.
#include "effects/panels/OvEffectPanelBody.h"

#include <memory>

struct CoverShape;

namespace MaskEffectEditWidget_ {
class OvMaskEffectEditWidget;
}
class OvComboBox;
class QLabel;
namespace OvUILIB {
class OvToolButton;
}

class OvCoverEffectPanelBody : public OvEffectPanelBody
{
    Q_OBJECT
public:
    enum { CustomShapeIndex = 9, CustomLayerIndex = 10, ItemCount = 11 };

    explicit OvCoverEffectPanelBody(QWidget *parent = nullptr);
    ~OvCoverEffectPanelBody() override;

    void setParams(const QList<RenderEffectParam> &params) override;

    OvComboBox *coverMode() const { return m_mode; }
    OvUILIB::OvToolButton *reverseButton() const { return m_reverse; }
    MaskEffectEditWidget_::OvMaskEffectEditWidget *maskEditor() const { return m_editor; }

public slots:
    void onCoverModeChanged();

private:
    void buildForm();
    void fillModes();
    void showShape(const CoverShape &shape);
    void applyShape();
    void onReverseClicked();
    void onMaskChanged();

    QLabel *m_label = nullptr;
    OvComboBox *m_mode = nullptr;
    OvUILIB::OvToolButton *m_reverse = nullptr;
    MaskEffectEditWidget_::OvMaskEffectEditWidget *m_editor = nullptr;
};
