// The shared golden cases on the Direct3D renderer (software device).
#include "RenderTestSupport.h"

#include "rendergolden/RenderGoldenCases.h"

using namespace RenderTest;

namespace {

class SharedGoldenCases : public RendererFixture, public ::testing::WithParamInterface<size_t> {};

TEST_P(SharedGoldenCases, MatchTheCpuReference)
{
    RenderGoldenHarness harness(renderer.get());
    EXPECT_TRUE(runRenderGoldenCase(harness, renderGoldenCases()[GetParam()]));
}

INSTANTIATE_TEST_SUITE_P(Direct3D, SharedGoldenCases, ::testing::Range(size_t(0), renderGoldenCases().size()),
                         renderGoldenCaseName);

} // namespace
