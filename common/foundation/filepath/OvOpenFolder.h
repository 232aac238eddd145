#pragma once
// A folder opened for looking up the files right in it: the system walks the
// folder's path once, when it is opened, and each look-up then walks only
// the file's name. Closed when left or opened on another folder.
#include <QByteArray>
#include <QtGlobal>

class OvOpenFolder
{
public:
    OvOpenFolder() = default;
    OvOpenFolder(const OvOpenFolder &) = delete;
    OvOpenFolder &operator=(const OvOpenFolder &) = delete;
    ~OvOpenFolder() { close(); }

    // Whether the first `length` bytes of the path name the open folder.
    bool isOpen(const QByteArray &path, int length) const;
    // Opens the folder (its path in the local encoding) unless it is the one
    // open. False when it cannot be opened for want of descriptors or the
    // like: its files are then asked for by their whole paths. A folder that
    // is not there opens as one that holds nothing.
    bool open(const QByteArray &folder);
    void close();

    // The size of the named file in the open folder, 0 when there is none.
    qint64 sizeOf(const char *name) const;
    // Whether the name is there (a link: whether what it names is), as the
    // whole path's access(F_OK) would tell.
    bool has(const char *name) const;

private:
    QByteArray m_folder;
    int m_fd = -1;
    bool m_opened = false;
    bool m_missing = false; // no file can be in it
};
