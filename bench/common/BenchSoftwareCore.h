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
    auto *binding = new OvVideoPlayerBinding(OvTest::buildDir() + QStringLiteral("/bin/libMediaPlayCore.so"));
    if (!binding->player()) {
        std::fprintf(stderr, "no player core: %s\n", qPrintable(binding->missingPlayerReason()));
        delete binding;
        return nullptr;
    }
    OvVideoPlayerLoader::install(binding);
    return binding;
}

} // namespace BenchSoftwareCore
