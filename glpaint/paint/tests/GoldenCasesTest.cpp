// The shared golden cases on the OpenGL renderer.
#include "GlTestSupport.h"

#include "rendergolden/RenderGoldenCases.h"

using namespace GlTest;

namespace {

class SharedGoldenCases : public GlFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(SharedGoldenCases, MatchTheCpuReference)
{
    RenderGoldenHarness harness(renderer.get());
    runRenderGoldenGroup(harness, GetParam());
}

INSTANTIATE_TEST_SUITE_P(OpenGl, SharedGoldenCases, ::testing::ValuesIn(renderGoldenGroups()),
                         renderGoldenGroupName);

} // namespace
