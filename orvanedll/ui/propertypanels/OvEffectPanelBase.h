#pragma once
// The panel of one render effect on the program-file page: a header with
// the fold button, the effect's name and its enable and key-frame switches,
// above the parameter area. The effects area brings the parameter controls
// of each type; until it does, the area says that the type's controls are
// not in this build, so a bound effect never shows as an empty gap. The
// panel keeps the parameters it was given and shows their values.
#include "media/OvEffectTypes.h"

#include <QFrame>

class OvProgramFileItem;
class QLabel;
namespace OvUILIB {
class OvToolButton;
}

class OvEffectPanelBase : public QFrame
{
    Q_OBJECT
public:
    OvEffectPanelBase(E_RenderEffectType type, QWidget *parent = nullptr);

    E_RenderEffectType effectType() const { return m_type; }
    // The default parameters of the type from the effect table; empty for a
    // type the table does not hold.
    static QList<RenderEffectParam> defaultEffectParams(E_RenderEffectType type);

    void setParams(const QList<RenderEffectParam> &params);
    QList<RenderEffectParam> params() const { return m_params; }
    void setEffectEnabled(bool on);
    bool isEffectEnabledShown() const;
    void setKeyFrameOn(bool on);
    bool isKeyFrameShown() const;
    void setTitle(const QString &title);
    QString title() const;
    // No parameters: the fold button pressed and disabled, the body off.
    void setNoParamState();
    void setNormalState();
    // While a playing time line drives the effect its parameters are not
    // edited by hand; released, the body is as its state says.
    void setHeldByTimeLine(bool held);
    bool isHeldByTimeLine() const { return m_heldByTimeLine; }
    // Folded: the fold button pressed, the body hidden.
    void reset();
    void setFile(OvProgramFileItem *file) { m_file = file; }
    OvProgramFileItem *file() const { return m_file; }
    QWidget *paramArea() const { return m_body; }
    OvUILIB::OvToolButton *foldButton() const { return m_fold; }

private:
    void showParams();

    E_RenderEffectType m_type;
    QList<RenderEffectParam> m_params;
    OvProgramFileItem *m_file = nullptr;
    OvUILIB::OvToolButton *m_fold = nullptr;
    OvUILIB::OvToolButton *m_enable = nullptr;
    OvUILIB::OvToolButton *m_keyFrame = nullptr;
    QLabel *m_title = nullptr;
    QWidget *m_body = nullptr;
    QLabel *m_values = nullptr;
    bool m_noParams = false;
    bool m_heldByTimeLine = false;
};
