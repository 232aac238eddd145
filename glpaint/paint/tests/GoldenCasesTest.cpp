// The shared golden cases on the OpenGL renderer.
#include "GlTestSupport.h"

#include "rendergolden/RenderGoldenCases.h"

using namespace GlTest;

namespace {

class SharedGoldenCases : public GlFixture, public ::testing::WithParamInterface<size_t> {};

TEST_P(SharedGoldenCases, MatchTheCpuReference)
{
    RenderGoldenHarness harness(renderer.get());
    EXPECT_TRUE(runRenderGoldenCase(harness, renderGoldenCases()[GetParam()]));
}

INSTANTIATE_TEST_SUITE_P(OpenGl, SharedGoldenCases, ::testing::Range(size_t(0), renderGoldenCases().size()),
                         renderGoldenCaseName);

} // namespace
