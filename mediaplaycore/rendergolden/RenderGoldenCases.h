#pragma once
// The shared table of golden cases: each draws through the renderer contract
// into a fresh target and checks the pixels against a reference computed on
// the CPU from the drawing's formulas. Every renderer's tests run the whole
// table, so the renderers agree picture for picture.
#include "rendergolden/RenderGoldenHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

struct RenderGoldenCase {
    std::string name;  // letters, digits and underscores (a test name)
    int width = 0;     // of the target the case draws into
    int height = 0;
    uint32_t clear = 0xFF000000u;
    // Draws into the current target; false fails the case.
    std::function<bool(RenderGoldenHarness& harness, RenderObjectId target)> draw;
    std::function<testing::AssertionResult(const std::vector<uint32_t>& pixels, int width, int height)> check;
};

const std::vector<RenderGoldenCase>& renderGoldenCases();
// The groups of the table: the part of each name before its first "_"
// ("Clear", "Upload", "Technique", ...), in table order.
const std::vector<std::string>& renderGoldenGroups();

// Makes the target, draws, reads back and checks.
testing::AssertionResult runRenderGoldenCase(RenderGoldenHarness& harness, const RenderGoldenCase& golden);
// Runs every case of a group (one test per group keeps the number of
// renderer start-ups small); each failure names its case.
void runRenderGoldenGroup(RenderGoldenHarness& harness, const std::string& group);

// For gtest's parameter names.
std::string renderGoldenGroupName(const testing::TestParamInfo<std::string>& info);
