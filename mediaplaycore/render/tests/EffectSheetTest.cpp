// Draws every named effect on one test picture into a sheet that people can
// look at (build folder, "render-effects.png"); checks only that each draws.
#include "RenderTestSupport.h"

#include "rendergolden/RenderEffectSheet.h"
#include "support/OvTestPaths.h"

#include <QDir>

using namespace RenderTest;

namespace {

TEST_F(RendererFixture, EffectSheetForPeople)
{
    RenderGoldenHarness harness(renderer.get());
    const QImage sheet = RenderEffectSheet::draw(harness, [](const std::string&) { return true; });
    const QString folder = OvTest::buildDir();
    if (!folder.isEmpty())
        sheet.save(QDir(folder).filePath("render-effects.png"));
}

}
