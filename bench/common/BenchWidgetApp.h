#pragma once
// What the widget benches set up before they measure: an offscreen
// application with HOME and the XDG folders in a temporary folder (Qt's own
// dialogs and the product's data folders write there), the product's
// logging quiet, its settings in a temporary folder, automated mode (no
// dialog waits for a person) and the invoker.
#include "invoker/InvokerHelper.h"
#include "ovconfig/OvConfiger.h"

#include <QApplication>
#include <QColor>
#include <QPixmap>
#include <QLoggingCategory>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

class BenchWidgetApp
{
public:
    BenchWidgetApp(int &argc, char **argv) : m_offscreen(offscreenAt(m_home)), m_app(argc, argv)
    {
        QLoggingCategory::setFilterRules(QStringLiteral("*.info=false\n*.debug=false\n*.warning=false"));
        OvConfiger::setDefaultRegRoot(m_settings.path());
        OvConfiger::instance()->setConfigValue(QStringLiteral("RT_AutoTesting"), true);
        InvokerHelper::initOnLoad();
    }
    // The temporary folder the settings live in.
    QString folder() const { return m_settings.path(); }

private:
    static bool offscreenAt(const QTemporaryDir &home)
    {
        const QByteArray root = home.path().toLocal8Bit();
        qputenv("HOME", root);
        qputenv("XDG_CONFIG_HOME", root + "/.config");
        qputenv("XDG_DATA_HOME", root + "/.local/share");
        qputenv("XDG_CACHE_HOME", root + "/.cache");
        return qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    QTemporaryDir m_home;
    bool m_offscreen;
    QApplication m_app;
    QTemporaryDir m_settings;
};

// One line of a bench's table: our figure, the anchor's and their ratio.
inline void printBenchRow(const char *figure, double ours, double anchor, const char *goal)
{
    std::printf("%-44s %10.3f %10.3f %7.2f  %s\n", figure, ours, anchor, anchor > 0 ? ours / anchor : 0.0, goal);
}

// Milliseconds since `start` on the steady clock.
inline double benchMsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The i-th of a set of distinct 192 x 108 thumbnails.
inline QPixmap benchThumbnail(int i)
{
    QPixmap picture(192, 108);
    picture.fill(QColor::fromHsv((i * 37) % 360, 160, 200));
    return picture;
}
