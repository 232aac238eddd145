#pragma once
// A fixed canvas that shows a program of its own, as the real stage's
// program canvases do: output windows and simulated monitors show a canvas
// only while a program that is not waiting for its cut holds it. For
// suites that link the programs area.
#include "support/OvFixedCanvas.h"

#include "programs/OvProgramItem.h"
#include "safeobject/OvGuid.h"

namespace OvTest {

class ProgramCanvas : public FixedCanvas
{
public:
    explicit ProgramCanvas(IOrvaneRenderTarget *target, const QString &name = QStringLiteral("Canvas"),
                           OvStageItem *stage = nullptr)
        : FixedCanvas(target, name, stage), m_program(createGuid(), name)
    {
        setProgram(&m_program);
    }
    ~ProgramCanvas() override { setProgram(nullptr); }
    OvProgramItem &shownProgram() { return m_program; }

private:
    OvProgramItem m_program;
};

} // namespace OvTest
