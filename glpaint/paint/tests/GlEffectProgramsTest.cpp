// The effect table, the texts of each technique, and every program building
// on this machine's GL.
#include "GlTestSupport.h"

#include "paint/GlEffectSources.h"

using namespace GlTest;

namespace {

const char* const kEffects[] = {"Emboss", "Invert", "Sharpen", "Denoise", "NightVision", "Mosaic", "Border",
                                "Fisheye", "Swirl", "Magnify", "Kaleidoscope", "Adjust_rgb", "Blur_zoom",
                                "Blur_radial", "Blur", "Offset", "Wave", "Screen_blink", "Scale_shake", "Matte",
                                "Mirror", "Cover", "Feather", "Hsla", "Clip", "Shadow", "Adjust_rgb2", "Horse_race_lamp",
                                "Adjust_rgb3", "Roll", "Wheel", "Cross", "Blinds", "Circular", "Close", "ScrollText", "Linear",
                                "Chessboard", "Sector"};

TEST(GlEffectSources, TableOfResourcesAndNamesWithoutAProgram)
{
    EXPECT_EQ(GlEffectSources::resourceFor("main"), 301);
    EXPECT_EQ(GlEffectSources::resourceFor("Emboss"), 302);
    EXPECT_EQ(GlEffectSources::resourceFor("Cover"), 323);
    EXPECT_EQ(GlEffectSources::resourceFor("Adjust_rgb3"), 331);
    for (const char* none : {"emboss", "Twirl", "rgb_to_yuv", "", "scrolltext", "linear"})
        EXPECT_EQ(GlEffectSources::resourceFor(none), 0) << none;
    EXPECT_TRUE(GlEffectSources::effectText("Twirl").empty());
    EXPECT_EQ(GlEffectSources::resourceFor("Mirror"), 322);
    for (const char* effect : kEffects)
        EXPECT_FALSE(GlEffectSources::effectText(effect).empty()) << effect;
}

TEST(GlEffectSources, TechniqueHeaderAndEntryPoint)
{
    EXPECT_EQ(GlEffectSources::header("auto"), "#version 300 es \n#define effectName auto \n#line 1 \n");
    const std::string fragment = GlEffectSources::fragmentText("low", "vec4 low(vec2 t) { return vec4(t, 0, 1); }");
    EXPECT_EQ(fragment.rfind("#version 300 es \n#define effectName low \n#line 1 \n", 0), 0u);
    EXPECT_NE(fragment.find("_fragColor = effectName(_outUV);"), std::string::npos);
    EXPECT_EQ(CELLEffectMgr::techniqueName("main"), "auto");
    EXPECT_EQ(CELLEffectMgr::techniqueName("\nanything"), "NoEffect");
    EXPECT_EQ(CELLEffectMgr::techniqueName(nullptr), "NoEffect");
    EXPECT_EQ(CELLEffectMgr::techniqueName("high"), "high");
}

TEST_F(GlFixture, EveryEffectProgramCompilesAndLinks)
{
    for (const char* effect : kEffects) {
        CELLEffectMgr* record = renderer->effectFor(effect);
        ASSERT_NE(record, nullptr) << effect;
        record->useTechnique("main");
        EXPECT_TRUE(record->active()->isBuilt()) << effect << ": " << record->lastBuildLog();
        EXPECT_EQ(record->active()->technique(), "auto");
        record->end();
    }
    CELLEffectMgr* main = renderer->effectFor("main");
    for (const char* technique :
         {"NoEffect", "TextureColor_2D_Tech", "TextureColor_3D_Tech", "TextureOpaque", "low", "middle", "high", "projector",
          "auto"}) {
        main->useTechnique(technique);
        EXPECT_TRUE(main->active()->isBuilt()) << technique << ": " << main->lastBuildLog();
        main->end();
    }
    EXPECT_EQ(renderer->effectFor("Twirl"), nullptr);
    EXPECT_EQ(renderer->effectFor("emboss"), nullptr);
}

TEST_F(GlFixture, TechniquesAreBuiltOnceAndAFailedOneIsKeptAndReported)
{
    CELLEffectMgr* main = renderer->effectFor("main");
    main->useTechnique("low");
    main->end();
    main->useTechnique("low");
    main->end();
    EXPECT_EQ(main->techniqueCount(), 1u);
    main->useTechnique("NoSuchTechnique");
    EXPECT_FALSE(main->active()->isBuilt());
    EXPECT_NE(main->lastBuildLog().find("NoSuchTechnique"), std::string::npos) << main->lastBuildLog();
    main->end();
    main->useTechnique("NoSuchTechnique");
    main->end();
    EXPECT_EQ(main->techniqueCount(), 2u) << "a failed technique is not built again";
    // A draw through a technique that does not build fails.
    const RenderObjectId picture = makePicture(2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu));
    makeTarget(2, 2);
    EXPECT_FALSE(drawWith(picture, rectQuad(0, 0, 2, 2), "main", "NoSuchTechnique"));
    EXPECT_TRUE(drawWith(picture, rectQuad(0, 0, 2, 2), "main", "NoEffect"));
}

TEST_F(GlFixture, SettersSkipNamesTheProgramDoesNotUse)
{
    CELLEffectMgr* main = renderer->effectFor("main");
    main->useTechnique("high");
    const float one = 1.0f;
    EXPECT_TRUE(main->setFloats("g_fAlpha", 1, &one));
    EXPECT_FALSE(main->setFloats("g_fBlur", 1, &one)) << "declared by no program";
    EXPECT_FALSE(main->setFloats("g_fAlpha", 5, &one)) << "one to four values";
    EXPECT_FALSE(main->setMatrix("g_matFourSample", 5, &one));
    main->end();
}

TEST_F(GlFixture, TexturesTakeConsecutiveUnitsAndTheirKind)
{
    RenderObjectId yuv = 0, bgra = 0;
    ASSERT_TRUE(renderer->CreateTexture(8, 8, 0, 3, &yuv));
    ASSERT_TRUE(renderer->CreateTexture(8, 8, 0, 1, &bgra));
    CELLEffectMgr* main = renderer->effectFor("main");
    main->useTechnique("high");
    ASSERT_TRUE(main->setTexture("_texture", *renderer->textureRecord(yuv)));
    EXPECT_EQ(main->nextTextureUnit(), 3);
    GLint program = 0, kind = 0, thirdUnit = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetUniformiv(GLuint(program), main->active()->uniformLocation("_textureType"), &kind);
    glGetUniformiv(GLuint(program), main->active()->uniformLocation("_texture[2]"), &thirdUnit);
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(thirdUnit, 2);
    ASSERT_TRUE(main->setTexture("_textureCover", *renderer->textureRecord(bgra)));
    EXPECT_EQ(main->nextTextureUnit(), 4);
    main->end();
    EXPECT_EQ(main->nextTextureUnit(), 0);
}

} // namespace
