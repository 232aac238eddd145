#include "browserkit/OvBrowserKit.h"

#include "browserkit/OvBrowserKitApi.h"

#include <QDir>
#include <QFileInfo>

#include <cstring>
#include <dlfcn.h>
#include <type_traits>
#include <vector>

OvBrowserKit::~OvBrowserKit()
{
    // The kit is never shut down: its engine may still hold threads.
}

const QStringList &OvBrowserKit::entryNames()
{
    static const QStringList names{
        "mbInit", "mbCreateWebWindow", "mbMoveToCenter", "mbGetHostHWND", "mbSetNavigationToNewWindowEnable",
        "mbOnTitleChanged", "mbOnURLChanged", "mbOnNavigation", "mbOnCreateView", "mbOnLoadingFinish",
        "mbOnPaintUpdated", "mbOnAcceleratedPaint", "mbOnNetGetFavicon", "mbGetUrl", "mbGetTitle", "mbLoadURL",
        "mbGoForward", "mbGoBack", "mbReload", "mbStopLoading", "mbIsAudioMuted", "mbSetAudioMuted",
        "mbGetLockedViewDC", "mbUnlockViewDC", "mbSetDebugConfig"};
    return names;
}

bool OvBrowserKit::load(const QString &folder)
{
    available = false;
    // Never a bare name: the library search path could hand us anyone's code.
    if (!QDir::isAbsolutePath(folder)) {
        failure = QStringLiteral("kit folder is not absolute: %1").arg(folder);
        return false;
    }
    const QString libraryPath = QDir(folder).absoluteFilePath(QLatin1String(libraryName));
    const QString engineFolder = QDir(folder).absoluteFilePath(QLatin1String(engineFolderName));
    if (!QFileInfo(libraryPath).isFile() || !QFileInfo(engineFolder).isDir()) {
        failure = QStringLiteral("no kit beside the runner");
        return false;
    }
    library = dlopen(QFile::encodeName(libraryPath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        failure = QStringLiteral("kit library not loaded: %1").arg(QString::fromLocal8Bit(dlerror()));
        return false;
    }
    for (const QString &name : entryNames()) {
        if (!entry(name.toLatin1().constData())) {
            failure = QStringLiteral("kit entry missing: %1").arg(name);
            return false;
        }
    }
    // The engine library's path lives while the kit starts.
    const QString engine = QDir::toNativeSeparators(engineFolder + QStringLiteral("/libcef.so"));
    std::vector<char16_t> enginePath(size_t(engine.size()) + 1, 0);
    std::memcpy(enginePath.data(), engine.utf16(), size_t(engine.size()) * 2);
    unsigned char settings[settingsBytes] = {};
    const quint64 version = kitVersion;
    std::memcpy(settings + 232, &version, sizeof version);
    const char16_t *pathPointer = enginePath.data();
    std::memcpy(settings + 240, &pathPointer, sizeof pathPointer);
    using Init = void (*)(const void *settings);
    reinterpret_cast<Init>(entry("mbInit"))(settings);
    available = true;
    failure.clear();
    return true;
}

void *OvBrowserKit::entry(const char *name) const
{
    return library ? dlsym(library, name) : nullptr;
}

bool OvBrowserKitApi::resolve(const OvBrowserKit &kit)
{
    if (!kit.isAvailable())
        return false;
    const auto take = [&kit](auto &entry, const char *name) {
        entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(kit.entry(name));
        return entry != nullptr;
    };
#define OV_KIT_TAKE(name) take(name, #name)
    return OV_KIT_TAKE(mbInit) && OV_KIT_TAKE(mbCreateWebWindow) && OV_KIT_TAKE(mbMoveToCenter)
        && OV_KIT_TAKE(mbGetHostHWND) && OV_KIT_TAKE(mbSetNavigationToNewWindowEnable) && OV_KIT_TAKE(mbOnTitleChanged)
        && OV_KIT_TAKE(mbOnURLChanged) && OV_KIT_TAKE(mbOnNavigation) && OV_KIT_TAKE(mbOnCreateView)
        && OV_KIT_TAKE(mbOnLoadingFinish) && OV_KIT_TAKE(mbOnPaintUpdated) && OV_KIT_TAKE(mbOnAcceleratedPaint)
        && OV_KIT_TAKE(mbOnNetGetFavicon) && OV_KIT_TAKE(mbGetUrl) && OV_KIT_TAKE(mbGetTitle) && OV_KIT_TAKE(mbLoadURL)
        && OV_KIT_TAKE(mbGoForward) && OV_KIT_TAKE(mbGoBack) && OV_KIT_TAKE(mbReload) && OV_KIT_TAKE(mbStopLoading)
        && OV_KIT_TAKE(mbIsAudioMuted) && OV_KIT_TAKE(mbSetAudioMuted) && OV_KIT_TAKE(mbGetLockedViewDC)
        && OV_KIT_TAKE(mbUnlockViewDC) && OV_KIT_TAKE(mbSetDebugConfig);
#undef OV_KIT_TAKE
}
