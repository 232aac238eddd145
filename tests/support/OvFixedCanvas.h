#pragma once
// A canvas for tests and benches that shows on a render target made elsewhere
// (an OvTest::CoreCanvas of the real core, say): it keeps the name and stage
// it is given and is always visible. Header-only, so only suites that link
// the stage area pull it in.
#include "stage/OvCanvasItem.h"

#include <QString>

namespace OvTest {

class FixedCanvas : public OvCanvasItem
{
public:
    explicit FixedCanvas(IOrvaneRenderTarget *target, const QString &name = QStringLiteral("Canvas"),
                         OvStageItem *stage = nullptr)
        : m_target(target), m_name(name), m_stage(stage)
    {
    }
    QString name() const override { return m_name; }
    OvStageItem *stage() const override { return m_stage; }
    void setVisible(bool) override {}
    bool isVisible() const override { return true; }
    IOrvaneRenderTarget *coreTarget() const override { return m_target; }

private:
    IOrvaneRenderTarget *m_target;
    QString m_name;
    OvStageItem *m_stage;
};

} // namespace OvTest
