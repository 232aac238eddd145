#pragma once
// What every fuzz target needs of Qt: an application object made once
// (pictures need a GUI application; a target that reads none gets a plain
// one), and no log output, which would cost more than the parsing itself.
#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdlib>

namespace OvFuzz {

inline void dropMessage(QtMsgType, const QMessageLogContext &, const QString &) {}

template <typename Application>
void startQt()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Disabled categories skip even formatting their lines.
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    qInstallMessageHandler(dropMessage);
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    new Application(argc, argv); // lives as long as the process
}

// Settings, data and caches go to a folder of the run's own, removed when
// the run ends.
inline void useTemporaryHome()
{
    static QTemporaryDir home;
    for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, home.path().toLocal8Bit());
}

// One seed of a target whose first input byte picks the kind of input.
inline void writeSeed(const QString &folderPath, const char *name, char kind, const QByteArray &bytes)
{
    QFile file(folderPath + QLatin1Char('/') + QLatin1String(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(1, kind) + bytes);
}

// A broken invariant is a fault libFuzzer must report, as a crash is.
inline void require(bool holds)
{
    if (!holds)
        std::abort();
}

} // namespace OvFuzz
