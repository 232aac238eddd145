// Text of the software device for characters its face lacks: Chinese in a
// label drawn with "Arial" is drawn from a face that has it, exactly as that
// face draws it, instead of as empty boxes; characters no face has still
// take no room.
#include "SoftDeviceFixture.h"

#include "d3d9/ID3DXFont.h"

#include <fontconfig/fontconfig.h>

namespace {

class FontFallback : public SoftDeviceFixture {
protected:
    void SetUp() override { makeDevice(128, 36); }

    // The lit pixels of the text drawn in white on black, as a picture of coverage.
    std::vector<uint8_t> drawn(const wchar_t* face, const wchar_t* text)
    {
        ID3DXFont* font = nullptr;
        EXPECT_EQ(D3DXCreateFontW(device, 24, 0, 0, 1, false, 1, 0, 0, 0, face, &font), S_OK);
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1, 0);
        const D3D9Rect rect{0, 0, 128, 128};
        if (font) {
            font->DrawTextW(nullptr, text, -1, &rect, DT_LEFT | DT_TOP, 0xFFFFFFFF);
            font->Release();
        }
        std::vector<uint8_t> lit;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x)
                lit.push_back(uint8_t(pixel(x, y) & 0xFF));
        return lit;
    }
    static int litCount(const std::vector<uint8_t>& picture)
    {
        return int(std::count_if(picture.begin(), picture.end(), [](uint8_t v) { return v > 64; }));
    }
    static bool hasFaceFor(wchar_t c)
    {
        FcPattern* pattern = FcPatternCreate();
        FcCharSet* wanted = FcCharSetCreate();
        FcCharSetAddChar(wanted, FcChar32(c));
        FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
        FcObjectSet* fields = FcObjectSetBuild(FC_FILE, nullptr);
        FcFontSet* fonts = FcFontList(nullptr, pattern, fields);
        const bool found = fonts && fonts->nfont > 0;
        if (fonts)
            FcFontSetDestroy(fonts);
        FcObjectSetDestroy(fields);
        FcCharSetDestroy(wanted);
        FcPatternDestroy(pattern);
        return found;
    }
};

} // namespace

TEST_F(FontFallback, ChineseInAnArialLabelIsDrawnFromAFaceThatHasIt)
{
    if (!hasFaceFor(L'本'))
        GTEST_SKIP() << "no installed face has Chinese";
    const std::vector<uint8_t> fromArial = drawn(L"Arial", L"本机");
    EXPECT_GT(litCount(fromArial), 40) << "the characters are drawn";
    // About as many strokes as a Chinese face draws itself at that size (an
    // empty box per character would light far fewer).
    const std::vector<uint8_t> fromCjk = drawn(L"Noto Sans CJK SC", L"本机");
    if (litCount(fromCjk) > 40) {
        EXPECT_NEAR(litCount(fromArial), litCount(fromCjk), litCount(fromCjk) * 0.15)
            << litCount(fromArial) << " lit from Arial, " << litCount(fromCjk) << " from the Chinese face";
    }
    // Latin letters keep their own face: "Left" is not drawn like the fallback's.
    const std::vector<uint8_t> latin = drawn(L"Arial", L"Left(本机:1)");
    EXPECT_GT(litCount(latin), litCount(fromArial));
}

TEST_F(FontFallback, ACharacterNoFaceHasTakesNoRoom)
{
    ID3DXFont* font = nullptr;
    ASSERT_EQ(D3DXCreateFontW(device, 24, 0, 0, 1, false, 1, 0, 0, 0, L"Arial", &font), S_OK);
    int32_t plain = 0, withUnknown = 0, height = 0;
    ASSERT_TRUE(font->measure(L"AB", -1, &plain, &height));
    // A private-use character: no face draws it, and looking again costs nothing new.
    ASSERT_TRUE(font->measure(L"A\xE7FFB", -1, &withUnknown, &height));
    ASSERT_TRUE(font->measure(L"A\xE7FFB", -1, &withUnknown, &height));
    EXPECT_GE(withUnknown, plain);
    EXPECT_LE(withUnknown, plain + height) << "at most the main face's empty box";
    font->Release();
}
