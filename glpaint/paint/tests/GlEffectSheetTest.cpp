// Every named effect drawn by GlPaint into a sheet that people can look at
// (build folder, "render-effects-gl.png"); the effects without a program in
// this renderer must refuse to draw.
#include "GlTestSupport.h"

#include "paint/GlEffectSources.h"
#include "rendergolden/RenderEffectSheet.h"
#include "support/OvTestPaths.h"

#include <QDir>

using namespace GlTest;

namespace {

TEST_F(GlFixture, EffectSheetForPeople)
{
    const QImage sheet = RenderEffectSheet::draw(
        *harness, [](const std::string& name) { return GlEffectSources::resourceFor(name) != 0; });
    sheet.save(QDir(OvTest::buildDir()).filePath("render-effects-gl.png"));
}

} // namespace
