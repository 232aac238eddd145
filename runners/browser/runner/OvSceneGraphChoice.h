#pragma once
// Where the system's OpenGL only rasterises in software (Mesa's llvmpipe, as
// under Xvfb), the engine's pages are drawn far cheaper by Qt Quick's
// software scene graph, which also makes the engine composite in software:
// every picture then stays in memory instead of passing through an emulated
// GPU and back. A QT_QUICK_BACKEND the environment names is left to rule.
#include <QString>

namespace OvSceneGraphChoice {

// True for renderer strings of software rasterisers.
bool isSoftwareRenderer(const QString &renderer);
// The renderer string of the system's OpenGL, empty when it has none.
QString openGlRenderer();
// Picks the scene graph for the pages; call after the application object
// exists and before the first page. The log says which and why.
void choose();

} // namespace OvSceneGraphChoice
