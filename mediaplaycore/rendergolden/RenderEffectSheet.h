#pragma once
// Every named effect drawn on one test picture into a sheet that people can
// look at (saved in the build folder), through any renderer of the contract.
#include "rendergolden/RenderGoldenHarness.h"

#include <QImage>

#include <functional>
#include <string>

class RenderEffectSheet {
public:
    // Draws each effect into a cell of the sheet. hasEffect tells which names
    // the renderer has a program for: those must draw, the others must not.
    static QImage draw(RenderGoldenHarness& harness, const std::function<bool(const std::string&)>& hasEffect);
};
