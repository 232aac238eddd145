#pragma once
// What the background-audio panel and its entry dialogs both offer: the
// play-mode texts in value order, the file chooser's filter and folder, and
// showing a file in the file manager.
#include <QString>
#include <QStringList>

class OvAudioPlayChoices
{
public:
    // "循环播放", "播放完自动下一个", "播放完停止", translated in `context`.
    static QStringList texts(const char *context);
    // "支持的文件 (*.mp3 ... );;音频 (...);;视频 (...)", translated in `context`.
    static QString fileFilter(const char *context);
    // The folder the chooser opens: the last one used, else the desktop.
    static QString startFolder();
    static void rememberFolderOf(const QString &file);
    // Shows the file in the desktop's file manager (a D-Bus argument, never
    // a command line); false when nothing could show it.
    static bool reveal(const QString &file);
};
