#include "render/D3DEffectNames.h"

#include <map>

int D3DEffectNames::resourceFor(const std::wstring& name)
{
    static const std::map<std::wstring, int> table = {
        {L"main", 301}, {L"Emboss", 302}, {L"Invert", 303}, {L"Sharpen", 304}, {L"Denoise", 305},
        {L"NightVision", 306}, {L"Mosaic", 307}, {L"Border", 308}, {L"Fisheye", 309}, {L"Swirl", 310},
        {L"Magnify", 311}, {L"Kaleidoscope", 312}, {L"Adjust_rgb", 313}, {L"Blur_zoom", 314},
        {L"Blur_radial", 315}, {L"Blur", 316}, {L"Offset", 317}, {L"Wave", 318}, {L"Screen_blink", 319},
        {L"Scale_shake", 320}, {L"Matte", 321}, {L"Mirror", 322}, {L"Cover", 323}, {L"Feather", 324},
        {L"Hsla", 325}, {L"Clip", 326}, {L"Shadow", 327}, {L"Adjust_rgb2", 328}, {L"Horse_race_lamp", 329},
        {L"rgb_to_yuv", 330}, {L"Adjust_rgb3", 331}, {L"Roll", 332}, {L"Wheel", 333}, {L"Cross", 334},
        {L"Blinds", 335}, {L"Circular", 336}, {L"Close", 337}, {L"ScrollText", 338}, {L"Linear", 339},
        {L"Chessboard", 340}, {L"Sector", 341},
    };
    auto it = table.find(name);
    return it == table.end() ? 0 : it->second;
}
