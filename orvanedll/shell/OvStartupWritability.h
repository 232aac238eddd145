#pragma once
// What a start tries before it relies on the user's folders: a full or
// read-only home must be told, not found out later. Each folder the program
// writes to (settings, logs, the recent-projects list) is asked to take a
// real write; those that refuse are named to the operator. Mesa keeps its
// shader cache in a file it maps into memory: on a disk that cannot take
// the file's growth the first shader compile dies of SIGBUS, so when the
// cache folder cannot take a write the cache is turned off for this process,
// before any GL context exists (the environment is read when Mesa starts).
#include <QList>
#include <QString>

class OvStartupWritability
{
public:
    struct Folder
    {
        QString what;   // the operator's name for what the folder keeps
        QString path;
        QString reason; // empty while the folder takes writes
    };

    // Space a folder must take: a settings file and a log's next lines, and
    // the growth of Mesa's cache index.
    static constexpr qint64 FolderBytes = qint64(64) << 10;
    static constexpr qint64 ShaderCacheBytes = qint64(4) << 20;

    // Whether the folder (made when missing) takes `bytes` bytes in a file
    // of its own, removed again; else why not, in the system's words.
    static bool takesWrite(const QString &folder, qint64 bytes, QString *reason = nullptr);
    // The folders that refused, each with its reason.
    static QList<Folder> refusing(QList<Folder> folders);
    // The operator's text naming the refusing folders.
    static QString message(const QList<Folder> &refused);

    // Mesa's cache folder as Mesa finds it from the environment.
    static QString shaderCacheFolder();
    // Turns Mesa's disk cache off for this process when its folder cannot
    // take a write; true when it did. Call before any GL context is made.
    static bool disableUnwritableShaderCache();
};
