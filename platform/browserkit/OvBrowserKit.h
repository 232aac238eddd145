#pragma once
// The outside browser kit (a second engine beside Qt WebEngine): its main
// library "browser.so" and its engine folder "Browser" beside the runner.
// It is loaded only by its absolute path, only when both are there, and
// counts as available only when every entry the runner calls resolves and
// its start-up call ran. No such kit exists for Linux; the loader keeps the
// runner honest when one is placed beside it.
#include <QByteArray>
#include <QString>
#include <QStringList>

class OvBrowserKit
{
public:
    static constexpr const char *libraryName = "browser.so";
    static constexpr const char *engineFolderName = "Browser";
    // The kit's start-up record: 264 bytes, the kit version at byte 232 and
    // a pointer to the engine library's UTF-16 path at byte 240.
    static constexpr int settingsBytes = 264;
    static constexpr quint64 kitVersion = 20200825;

    OvBrowserKit() = default;
    ~OvBrowserKit();
    OvBrowserKit(const OvBrowserKit &) = delete;
    OvBrowserKit &operator=(const OvBrowserKit &) = delete;

    static const QStringList &entryNames();

    // False, with error(), when the folder is not absolute, the library or
    // the engine folder is missing, the library does not load or an entry
    // is missing.
    bool load(const QString &folder);
    bool isAvailable() const { return available; }
    QString error() const { return failure; }
    void *entry(const char *name) const;

private:
    void *library = nullptr;
    bool available = false;
    QString failure;
};
