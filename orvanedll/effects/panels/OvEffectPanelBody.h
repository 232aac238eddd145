#pragma once
// The parameter panel of one effect type, shown below the head row of its
// frame (OvEffectPanelBase). A body keeps its copy of the effect's parameter
// list; its controls show that list and each edit rewrites one entry and
// emits paramChanged, after which the frame applies the whole list to the
// effect. The controls follow the effect again when the frame hands its new
// list back through setParams, with the controls' signals blocked.
#include "media/OvEffectTypes.h"

#include <QList>
#include <QWidget>

class OvEffectPanelBase;
class OvProgramFileItem;

class OvEffectPanelBody : public QWidget
{
    Q_OBJECT
public:
    explicit OvEffectPanelBody(QWidget *parent = nullptr);

    // Takes the effect's list; a panel sets its controls from it first.
    virtual void setParams(const QList<RenderEffectParam> &params);
    virtual QList<RenderEffectParam> getParams() const { return m_params; }
    // Applies the type's default list to the bound file's effect; the
    // controls follow when the effect's new list comes back. Unbound,
    // nothing happens.
    virtual void restoreDefaults();

    // The frame holding the body, once the frame has placed it; else null.
    OvEffectPanelBase *frame() const;
    // The file whose effect the body edits: its frame's bound file, or null.
    OvProgramFileItem *programFileItem() const;

public slots:
    // Gives the first entry named `name` the value and emits paramChanged,
    // also when no entry has that name (the effect then gets its list back
    // unchanged). Unbound, nothing is written and nothing is emitted.
    virtual void onParamValueChanged(const QString &name, const QVariant &value);

signals:
    void paramChanged();

protected:
    QList<RenderEffectParam> m_params;
};
