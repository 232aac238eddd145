#pragma once
// Driving widgets on a test's private X display as a person does, through
// xdotool: pointer moves and clicks, keys and typed text, and a picture of
// a window kept in the folder an environment variable names.
#include <QDir>
#include <QProcess>
#include <QScreen>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace MonitorTest {

inline bool xdotool(const QStringList &arguments)
{
    const int code = QProcess::execute(QStringLiteral("xdotool"), arguments);
    QTest::qWait(120);
    return code == 0;
}

inline bool clickGlobal(const QPoint &global, int button = 1)
{
    return xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())})
           && xdotool({QStringLiteral("click"), QString::number(button)});
}

inline bool clickAt(QWidget *widget, const QPoint &point)
{
    return clickGlobal(widget->mapToGlobal(point));
}

inline bool clickAt(QWidget *widget)
{
    return clickAt(widget, widget->rect().center());
}

inline bool keys(const QStringList &names)
{
    return xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} + names);
}

inline bool type(const QString &text)
{
    return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text});
}

// Nothing without the variable.
inline void keepShot(QWidget *window, const QString &name, const char *folderVariable)
{
    const QString folder = qEnvironmentVariable(folderVariable);
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QRect frame = window->frameGeometry();
    window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
        .save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace MonitorTest
