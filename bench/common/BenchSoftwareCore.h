#pragma once
// For benches that drive the stage area on the real player core: the core
// found beside the build, set to the software device and first adapter, and
// installed as the program's player binding. Null, with the reason on
// stderr, when the core cannot be loaded. Set any other render settings
// before calling.
#include "stage/OvVideoPlayerBinding.h"
#include "support/OvTestPaths.h"

#include "ovconfig/OvConfiger.h"

#include <cstdio>

namespace BenchSoftwareCore {

inline OvVideoPlayerBinding *install()
{
    OvConfiger *settings = OvConfiger::instance();
    settings->setConfigValue(QStringLiteral("RenderEngine"), 0);
    settings->setConfigValue(QStringLiteral("Adapter"), 0);
    auto *binding = new OvVideoPlayerBinding(OvTest::playerCoreLibraryPath());
    if (!binding->player()) {
        std::fprintf(stderr, "no player core: %s\n", qPrintable(binding->missingPlayerReason()));
        delete binding;
        return nullptr;
    }
    OvVideoPlayerLoader::install(binding);
    return binding;
}

// Runs a bench on a scene of the software core: the core installed, the
// scene built, `body` run with it (its result is the exit code), and the core
// taken down again. 1 when the core or the scene is missing.
template <typename Scene, typename Body>
int runScene(Body body)
{
    OvVideoPlayerBinding *binding = install();
    if (!binding)
        return 1;
    int code = 0;
    {
        Scene scene;
        if (!scene.build()) {
            std::fprintf(stderr, "the bench scene could not be built\n");
            code = 1;
        } else {
            code = body(scene);
        }
    }
    OvVideoPlayerLoader::install(nullptr);
    delete binding;
    return code;
}

} // namespace BenchSoftwareCore
