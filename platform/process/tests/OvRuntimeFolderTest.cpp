// Where per-user runtime files live, and what makes a folder private enough.
#include "process/OvRuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

mode_t modeOf(const QString &path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv
{
public:
    ScopedEnv(const char *name, const QByteArray &value) : name(name), had(qEnvironmentVariableIsSet(name)),
        old(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (had)
            qputenv(name, old);
        else
            qunsetenv(name);
    }

private:
    const char *name;
    bool had;
    QByteArray old;
};

} // namespace

TEST(OvRuntimeFolder, OnlyAFolderOfThisUserBecomesPrivate)
{
    QTemporaryDir root;
    struct Case {
        const char *name;
        std::function<void(const QString &)> make;
        bool ok;
        const char *reason;
    };
    const Case cases[] = {
        {"missing", [](const QString &) {}, true, ""},
        {"private", [](const QString &p) { ::mkdir(QFile::encodeName(p).constData(), 0700); }, true, ""},
        {"open to all", [](const QString &p) {
             ::mkdir(QFile::encodeName(p).constData(), 0777);
             ::chmod(QFile::encodeName(p).constData(), 0777);
         }, true, ""},
        {"a file", [](const QString &p) { QFile f(p); f.open(QIODevice::WriteOnly); }, false, "is not a folder"},
        {"a link to a private folder", [&root](const QString &p) {
             const QString target = root.filePath(QStringLiteral("target"));
             ::mkdir(QFile::encodeName(target).constData(), 0700);
             QFile::link(target, p);
         }, false, "is a link"},
    };
    for (const Case &c : cases) {
        const QString folder = root.filePath(QString::fromLatin1(c.name).replace(' ', '_'));
        c.make(folder);
        QString reason;
        EXPECT_EQ(OvRuntimeFolder::ensurePrivate(folder, &reason), c.ok) << c.name;
        EXPECT_TRUE(reason.contains(QLatin1String(c.reason))) << c.name << ": " << qPrintable(reason);
        if (c.ok) {
            EXPECT_EQ(modeOf(folder), mode_t(0700)) << c.name;
        }
    }
    EXPECT_FALSE(OvRuntimeFolder::ensurePrivate(QStringLiteral("relative/run")));
}

TEST(OvRuntimeFolder, AFolderOfAnotherUserIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give a folder to another user";
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("theirs"));
    ASSERT_EQ(::mkdir(QFile::encodeName(folder).constData(), 0700), 0);
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
    QString reason;
    EXPECT_FALSE(OvRuntimeFolder::ensurePrivate(folder, &reason));
    EXPECT_TRUE(reason.contains(QStringLiteral("belongs to user 65534"))) << qPrintable(reason);
}

TEST(OvRuntimeFolder, TheUsersRuntimeFolderIsUsedWhenItIsUsable)
{
    QTemporaryDir temp;
    QTemporaryDir runtime;
    ::chmod(QFile::encodeName(runtime.path()).constData(), 0755);
    ScopedEnv tmp("TMPDIR", QFile::encodeName(temp.path()));
    {
        ScopedEnv xdg("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        EXPECT_EQ(OvRuntimeFolder::path(), runtime.path());
        EXPECT_EQ(modeOf(runtime.path()), mode_t(0700));
    }
    const QString fallback = temp.path() + QStringLiteral("/orvane-runtime-") + QString::number(::geteuid());
    struct Case { const char *name; QByteArray value; };
    const QString link = temp.filePath(QStringLiteral("link"));
    QFile::link(runtime.path(), link);
    const Case unusable[] = {
        {"unset", QByteArray()},
        {"empty", QByteArray("")},
        {"missing", QFile::encodeName(temp.filePath(QStringLiteral("gone")))},
        {"a link", QFile::encodeName(link)},
    };
    for (const Case &c : unusable) {
        ScopedEnv xdg("XDG_RUNTIME_DIR", c.value);
        EXPECT_EQ(OvRuntimeFolder::path(), fallback) << c.name;
        EXPECT_EQ(modeOf(fallback), mode_t(0700)) << c.name;
    }
    EXPECT_FALSE(QDir(temp.filePath(QStringLiteral("gone"))).exists());
}

TEST(OvRuntimeFolder, AForeignOrLinkedFallbackGivesNoFolder)
{
    QTemporaryDir temp;
    QTemporaryDir elsewhere;
    ScopedEnv tmp("TMPDIR", QFile::encodeName(temp.path()));
    ScopedEnv xdg("XDG_RUNTIME_DIR", QByteArray());
    // Someone who got there first must not receive this user's sockets.
    ASSERT_TRUE(QFile::link(elsewhere.path(), OvRuntimeFolder::fallbackFolder()));
    EXPECT_TRUE(OvRuntimeFolder::path().isEmpty());
}
