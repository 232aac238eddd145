#include "browserkit/OvBrowserKit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <dlfcn.h>

namespace browserkittest {

// A runner folder with the fake kit as browser.so, and the engine folder
// when asked for.
struct KitFolder
{
    KitFolder(const char *kit, bool engineFolder)
    {
        if (kit)
            QFile::copy(QString::fromLatin1(kit), folder.filePath(QLatin1String(OvBrowserKit::libraryName)));
        if (engineFolder)
            QDir(folder.path()).mkdir(QLatin1String(OvBrowserKit::engineFolderName));
    }
    QString library() const { return folder.filePath(QLatin1String(OvBrowserKit::libraryName)); }
    bool isLoaded() const
    {
        void *handle = dlopen(QFile::encodeName(library()).constData(), RTLD_NOW | RTLD_NOLOAD);
        if (handle)
            dlclose(handle);
        return handle != nullptr;
    }
    QTemporaryDir folder;
};

TEST(OvBrowserKit, AKitBesideTheRunnerStartsWithItsSettingsRecord)
{
    KitFolder kit(OV_FAKE_KIT_WHOLE, true);
    OvBrowserKit loader;
    ASSERT_TRUE(loader.load(kit.folder.path())) << loader.error().toStdString();
    EXPECT_TRUE(loader.isAvailable());
    for (const QString &name : OvBrowserKit::entryNames())
        EXPECT_NE(nullptr, loader.entry(name.toLatin1().constData())) << name.toStdString();
    using Version = quint64 (*)();
    using Path = const char16_t *(*)();
    EXPECT_EQ(OvBrowserKit::kitVersion, reinterpret_cast<Version>(loader.entry("fakeKitInitVersion"))());
    const QString path = QString::fromUtf16(reinterpret_cast<Path>(loader.entry("fakeKitInitPath"))());
    EXPECT_EQ(kit.folder.filePath(QStringLiteral("Browser/libcef.so")), path);
}

TEST(OvBrowserKit, WithoutTheLibraryOrItsEngineFolderNothingIsLoaded)
{
    const struct
    {
        const char *kit;
        bool engineFolder;
    } cases[] = {{OV_FAKE_KIT_WHOLE, false}, {nullptr, true}, {nullptr, false}};
    for (const auto &c : cases) {
        KitFolder kit(c.kit, c.engineFolder);
        OvBrowserKit loader;
        EXPECT_FALSE(loader.load(kit.folder.path()));
        EXPECT_FALSE(loader.isAvailable());
        EXPECT_FALSE(kit.isLoaded()) << "loaded without its engine folder";
    }
}

TEST(OvBrowserKit, AKitMissingAnEntryOrGivenByARelativeFolderIsRefused)
{
    KitFolder partial(OV_FAKE_KIT_PARTIAL, true);
    OvBrowserKit loader;
    EXPECT_FALSE(loader.load(partial.folder.path()));
    EXPECT_FALSE(loader.isAvailable());
    EXPECT_NE(-1, loader.error().indexOf(QStringLiteral("mbGetTitle"))) << loader.error().toStdString();

    KitFolder whole(OV_FAKE_KIT_WHOLE, true);
    const QString relative = QDir::current().relativeFilePath(whole.folder.path());
    OvBrowserKit fromRelative;
    EXPECT_FALSE(fromRelative.load(relative));
    EXPECT_FALSE(whole.isLoaded());
}

} // namespace browserkittest
