// The shared golden cases on the Direct3D renderer (software device).
#include "RenderTestSupport.h"

#include "rendergolden/RenderGoldenCases.h"

using namespace RenderTest;

namespace {

class SharedGoldenCases : public RendererFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(SharedGoldenCases, MatchTheCpuReference)
{
    RenderGoldenHarness harness(renderer.get());
    runRenderGoldenGroup(harness, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Direct3D, SharedGoldenCases, ::testing::ValuesIn(renderGoldenGroups()),
                         renderGoldenGroupName);

} // namespace
