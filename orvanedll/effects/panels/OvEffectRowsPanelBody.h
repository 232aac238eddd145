#pragma once
// A parameter panel made of rows of a label, a slider and a spin box, one row
// per key (OvEffectControlRow). A moved control writes its key while the
// frame is bound and emits paramChanged once; filling sets every row with its
// signals blocked. A panel names its class, its size and its table of rows,
// and adds what is particular to its type.
#include "effects/panels/OvEffectControlRow.h"
#include "effects/panels/OvEffectPanelBody.h"

#include <vector>

class QVBoxLayout;

class OvEffectRowsPanelBody : public OvEffectPanelBody
{
    Q_OBJECT
public:
    explicit OvEffectRowsPanelBody(QWidget *parent = nullptr);

    void setParams(const QList<RenderEffectParam> &params) override;

    const QList<OvEffectControlRow *> &rows() const { return m_rows; }

protected:
    // Names the body after its class (when it has no name yet), sets its
    // title and size and lays the rows out in `verticalLayout`. Called from
    // the panel's own constructor, where the class is the panel's.
    void buildForm(QSize size, const std::vector<OvEffectRowSpec> &rows = {});
    OvEffectControlRow *addRow(const OvEffectRowSpec &spec);
    // A row of the panel's own controls, added below the others; its
    // layout is the frame's.
    QFrame *addRowFrame(const char *name, const char *layout, int spacing = 6);
    QVBoxLayout *column() const { return m_column; }
    // The class name, the context the panel's texts are translated in.
    const char *context() const;

private:
    QVBoxLayout *m_column = nullptr;
    QList<OvEffectControlRow *> m_rows;
};
