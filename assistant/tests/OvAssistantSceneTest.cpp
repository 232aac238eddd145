// OvAssistant on a private X server, driven by xdotool as an operator would:
// the empty page, the title strip and a corner dragged, three clips chosen
// in the file dialog, converted by Start into ~/Documents/Assistant_output,
// and closing with a queued task asked about and refused. Screenshots go to
// OV_SCREENSHOT_DIR when it is set.
#include "process/OvXvfbDisplay.h"
#include "support/OvMediaGenerators.h"
#include "support/OvTestPaths.h"
#include "support/OvX11Screenshot.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <tuple>

#include <gtest/gtest.h>

namespace AssistantScene {

class Scene
{
public:
    // `composited`: with a compositing manager, when one is installed, so
    // that translucent windows blend (the dialogs' shadow).
    bool start(int width, int height, bool composited = false)
    {
        if (!display.start(width, height, 24))
            return false;
        env = display.environment();
        const QString manager = QStandardPaths::findExecutable(QStringLiteral("xcompmgr"));
        if (composited && !manager.isEmpty()) {
            compositor.setProcessEnvironment(env);
            compositor.start(manager, QStringList());
            hasCompositor = compositor.waitForStarted(10000);
            QThread::msleep(300); // it takes the compositing selection
        }
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
        env.remove(QStringLiteral("XDG_DOCUMENTS_DIR"));
        // The texts the scenes look for are Chinese unless a scene chose its
        // language: the main program would have chosen it for a Chinese
        // system.
        QFile settings(home.filePath(QStringLiteral(".config/Orvane Y4.conf")));
        if (!settings.exists() && QDir().mkpath(home.filePath(QStringLiteral(".config")))
            && settings.open(QIODevice::WriteOnly))
            settings.write("[General]\nLanguage=zh_cn\n");
        settings.close();
        assistant.setProcessEnvironment(env);
        assistant.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        assistant.start(OvTest::buildDir() + QStringLiteral("/bin/OvAssistant"), QStringList());
        if (!assistant.waitForStarted(10000))
            return false;
        window = xdotool({"search", "--sync", "--onlyvisible", "--name", "^OvAssistanter$"}).trimmed().split('\n').value(0);
        return !window.isEmpty();
    }
    ~Scene()
    {
        assistant.kill();
        assistant.waitForFinished(5000);
        compositor.kill();
        compositor.waitForFinished(5000);
    }
    QString xdotool(const QStringList &arguments, int timeoutMs = 20000)
    {
        QProcess tool;
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral("xdotool"), arguments);
        tool.waitForFinished(timeoutMs);
        return QString::fromUtf8(tool.readAllStandardOutput());
    }
    QRect geometry()
    {
        QRect area;
        for (const QString &line : xdotool({"getwindowgeometry", "--shell", window}).split('\n')) {
            const QString value = line.section('=', 1);
            if (line.startsWith("X="))
                area.moveLeft(value.toInt());
            else if (line.startsWith("Y="))
                area.moveTop(value.toInt());
            else if (line.startsWith("WIDTH="))
                area.setWidth(value.toInt());
            else if (line.startsWith("HEIGHT="))
                area.setHeight(value.toInt());
        }
        return area;
    }
    void drag(QPoint from, QPoint by)
    {
        xdotool({"mousemove", QString::number(from.x()), QString::number(from.y())});
        xdotool({"mousedown", "1"});
        for (int step = 1; step <= 5; ++step)
            xdotool({"mousemove", QString::number(from.x() + by.x() * step / 5),
                     QString::number(from.y() + by.y() * step / 5)});
        xdotool({"mouseup", "1"});
        QThread::msleep(300);
    }
    void click(QPoint at)
    {
        xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    }
    QImage shot(const QString &name)
    {
        const QImage image = OvTest::x11Screenshot(display.displayName(), display.authorityFile()).image;
        const QString folder = qEnvironmentVariable("OV_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            image.save(folder + QStringLiteral("/assistant-") + name + QStringLiteral(".png"));
        }
        return image;
    }
    bool waitFor(const std::function<bool()> &condition, int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            if (condition())
                return true;
            QThread::msleep(200);
        }
        return condition();
    }
    // Chooses the files of the folder in the assistant's file dialog.
    bool chooseFiles(const QRect &area, const QString &folder, const QStringList &names,
                     const QString &title = QStringLiteral("选择视频文件"))
    {
        click(area.topLeft() + QPoint(73, 71)); // "添加文件"
        const QString dialog = xdotool({"search", "--sync", "--onlyvisible", "--name", title}).trimmed();
        if (dialog.isEmpty())
            return false;
        QThread::msleep(300);
        xdotool({"type", "--delay", "5", folder + "/"});
        xdotool({"key", "Return"});
        QThread::msleep(300);
        QString typed;
        for (const QString &name : names)
            typed += '"' + name + "\" ";
        xdotool({"type", "--delay", "5", typed.trimmed()});
        xdotool({"key", "Return"});
        return waitFor([&] { return xdotool({"search", "--onlyvisible", "--name", title}).trimmed().isEmpty(); },
                       10000);
    }

    OvXvfbDisplay display;
    QTemporaryDir home;
    QProcessEnvironment env;
    QProcess assistant;
    QProcess compositor;
    bool hasCompositor = false;
    QString window;
};

bool readable(const QString &path)
{
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", path});
    return ffprobe.waitForFinished(20000) && ffprobe.exitCode() == 0
        && ffprobe.readAllStandardOutput().trimmed().toDouble() > 0.5;
}

TEST(OvAssistantSceneTest, OperatorMovesTheWindowConvertsClipsAndIsAskedBeforeClosing)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    QTemporaryDir media;
    const QStringList names{"a.mp4", "b.mov", "c.mkv", "d.mp4"};
    for (const QString &name : names)
        ASSERT_TRUE(MediaTest::makeVideoWithAudio(media.filePath(name), 1.0));
    Scene scene;
    ASSERT_TRUE(scene.start(1920, 1080, /*composited=*/true)) << scene.display.lastError().toStdString();
    QRect area = scene.geometry();
    ASSERT_EQ(area.size(), QSize(910, 560));
    const QImage empty = scene.shot("empty-1920x1080");
    ASSERT_FALSE(empty.isNull());
    EXPECT_EQ(empty.pixelColor(area.center() + QPoint(0, 150)), QColor("#080a1e")); // the body, drawn
    EXPECT_EQ(empty.pixelColor(area.topLeft() + QPoint(300, 20)), QColor("#14172e")); // the title strip

    // The title strip moves the window, a corner resizes it.
    scene.drag(area.topLeft() + QPoint(300, 20), QPoint(100, 60));
    EXPECT_TRUE(scene.waitFor([&] { return scene.geometry().topLeft() == area.topLeft() + QPoint(100, 60); }, 3000))
        << scene.geometry().x() << "," << scene.geometry().y();
    area = scene.geometry();
    scene.drag(area.bottomRight() - QPoint(2, 2), QPoint(80, 50));
    EXPECT_TRUE(scene.waitFor([&] { return scene.geometry().size() == area.size() + QSize(80, 50); }, 3000))
        << scene.geometry().width() << "x" << scene.geometry().height();
    area = scene.geometry();

    // Three clips dragged from another window and dropped on the empty page.
    QProcess source;
    source.setProcessEnvironment(scene.env);
    QStringList dragged;
    for (const QString &name : names.mid(0, 3))
        dragged << media.filePath(name);
    source.start(OvTest::buildDir() + QStringLiteral("/bin/ov_assistant_drag_source"), dragged);
    ASSERT_FALSE(scene.xdotool({"search", "--sync", "--onlyvisible", "--name", "^OvDragSource$"}).trimmed().isEmpty());
    QThread::msleep(300);
    scene.xdotool({"mousemove", "1600", "860", "mousedown", "1"});
    const QPoint drop = area.center() + QPoint(0, 60);
    for (int step = 1; step <= 10; ++step) {
        scene.xdotool({"mousemove", QString::number(1600 + (drop.x() - 1600) * step / 10),
                       QString::number(860 + (drop.y() - 860) * step / 10)});
        QThread::msleep(50);
    }
    scene.xdotool({"mouseup", "1"});
    const QString thumbnails = scene.home.filePath(QStringLiteral(".local/share/OvAssistant/thumbnail"));
    EXPECT_TRUE(scene.waitFor([&] { return QDir(thumbnails).entryList(QDir::Files).size() == 3; }, 30000));
    source.kill();
    source.waitForFinished(5000);
    scene.shot("list-1920x1080");
    scene.click(area.topLeft() + QPoint(area.width() - 57, 71)); // "开始"
    const QString output = scene.home.filePath(QStringLiteral("Documents/Assistant_output"));
    const bool converted = scene.waitFor(
        [&] {
            const QStringList made = QDir(output).entryList({"*.mp4"}, QDir::Files);
            if (made.size() < 3)
                return false;
            for (const QString &file : made)
                if (!readable(output + '/' + file))
                    return false;
            return true;
        },
        60000);
    EXPECT_TRUE(converted) << QDir(output).entryList(QDir::Files).join(' ').toStdString();
    EXPECT_EQ(QDir(output).entryList({"*.mp4"}, QDir::Files), (QStringList{"a.mp4", "b.mp4", "c.mp4"}));
    const QImage done = scene.shot("done-1920x1080");

    // The three parameter dialogs and the log, each closed by Escape (Cancel).
    const QPoint firstRowAt = area.topLeft() + QPoint(300, 151);
    scene.click(firstRowAt);
    const QList<std::tuple<QPoint, QString, QString>> dialogs{
        {area.topLeft() + QPoint(area.width() - 111, 20), "defaults", "^默认参数设置$"}, // the gear of the title strip
        {area.topLeft() + QPoint(136, 71), "batch", "^批量参数设置$"},                   // "设置" of the control bar
        {area.topLeft() + QPoint(area.width() - 62, 151), "row", "^参数设置$"}};         // the row's gear
    for (const auto &[at, name, title] : dialogs) {
        scene.click(at);
        const QString dialog =
            scene.xdotool({"search", "--sync", "--onlyvisible", "--name", title}, 5000).trimmed().section('\n', 0, 0);
        EXPECT_FALSE(dialog.isEmpty()) << name.toStdString();
        QThread::msleep(400);
        const QImage shown = scene.shot("settings-" + name + "-1920x1080");
        if (scene.hasCompositor && !dialog.isEmpty()) {
            // The holding window's 18 px band beside the frame darkens what
            // lies below it: the shadow, blended by the compositor.
            const QString was = scene.window;
            scene.window = dialog;
            const QRect holding = scene.geometry();
            scene.window = was;
            const QPoint band(holding.left() + 14, holding.center().y());
            EXPECT_LT(shown.pixelColor(band).lightness(), done.pixelColor(band).lightness()) << name.toStdString();
            EXPECT_EQ(shown.pixelColor(holding.center()), QColor("#080a1e")) << name.toStdString(); // the body
        }
        scene.xdotool({"key", "Escape"});
        QThread::msleep(300);
    }

    // The row's menu, then the menu of two selected rows.
    const QPoint firstRow = area.topLeft() + QPoint(300, 151);
    scene.click(firstRow); // it alone is selected
    scene.xdotool({"mousemove", QString::number(firstRow.x()), QString::number(firstRow.y()), "click", "3"});
    QThread::msleep(500);
    scene.shot("row-menu-1920x1080");
    scene.xdotool({"key", "Up", "Return"}); // the last entry, "日志"
    EXPECT_FALSE(scene.xdotool({"search", "--sync", "--onlyvisible", "--name", "日志面板"}).trimmed().isEmpty());
    QThread::msleep(300);
    scene.shot("log-1920x1080");
    scene.xdotool({"key", "Escape"});
    scene.click(firstRow);
    scene.xdotool({"keydown", "ctrl"});
    scene.click(firstRow + QPoint(0, 48));
    scene.xdotool({"keyup", "ctrl"});
    scene.xdotool({"mousemove", QString::number(firstRow.x()), QString::number(firstRow.y() + 48), "click", "3"});
    QThread::msleep(500);
    scene.shot("selection-menu-1920x1080");
    scene.xdotool({"key", "Escape"});

    // A queued task: closing asks, and Escape (Cancel) keeps the window.
    ASSERT_TRUE(scene.chooseFiles(area, media.path(), {names[3]}));
    scene.click(area.topLeft() + QPoint(area.width() - 22, 16)); // the close mark
    const QString question = scene.xdotool({"search", "--sync", "--onlyvisible", "--name", "关闭程序"}).trimmed();
    EXPECT_FALSE(question.isEmpty());
    scene.shot("close-question-1920x1080");
    scene.xdotool({"key", "Escape"});
    QThread::msleep(500);
    EXPECT_EQ(scene.assistant.state(), QProcess::Running);
    EXPECT_FALSE(scene.xdotool({"search", "--onlyvisible", "--name", "^OvAssistanter$"}).trimmed().isEmpty());
}

TEST(OvAssistantSceneTest, SmallScreenInEveryLanguage)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    QTemporaryDir media;
    ASSERT_TRUE(MediaTest::makeVideoWithAudio(media.filePath("a.mp4"), 1.0));
    // The language the main program keeps, the file dialog's title and the
    // close question's title in it.
    struct Language
    {
        const char *code;
        const char *chooser;
        const char *question;
    } languages[] = {
        {"zh_cn", "选择视频文件", "关闭程序"},
        {"EN", "Choose video files", "Close the program"},
        {"ru", "Выбор видеофайлов", "Закрытие программы"},
    };
    for (const Language &language : languages) {
        Scene scene;
        // The language the main program keeps in the product's per-user settings.
        QDir().mkpath(scene.home.filePath(".config"));
        QFile settings(scene.home.filePath(".config/Orvane Y4.conf"));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(QByteArray("[General]\nLanguage=") + language.code + "\n");
        settings.close();
        ASSERT_TRUE(scene.start(1024, 768)) << scene.display.lastError().toStdString();
        const QRect area = scene.geometry();
        EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(area)) << area.x() << "," << area.y();
        const QString suffix = QString::fromLatin1(language.code) + "-1024x768";
        const QImage empty = scene.shot("empty-" + suffix);
        ASSERT_FALSE(empty.isNull());
        EXPECT_EQ(empty.pixelColor(area.center() + QPoint(0, 150)), QColor("#080a1e"));
        ASSERT_TRUE(scene.chooseFiles(area, media.path(), {"a.mp4"}, QString::fromUtf8(language.chooser)))
            << language.code;
        scene.click(area.topLeft() + QPoint(area.width() - 22, 16)); // the close mark
        const QString question =
            scene.xdotool({"search", "--sync", "--onlyvisible", "--name", QString::fromUtf8(language.question)}, 10000)
                .trimmed();
        EXPECT_FALSE(question.isEmpty()) << language.code;
        scene.shot("close-question-" + suffix);
        scene.xdotool({"key", "Escape"});
    }
}

} // namespace AssistantScene
