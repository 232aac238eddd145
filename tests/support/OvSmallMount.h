#pragma once
// A small file system of its own (tmpfs) for tests of a full or read-only
// disk: root in a test container may mount one, elsewhere the mount is
// refused and the test skips with the reason. Unmounted when it goes.
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

class OvSmallMount
{
public:
    explicit OvSmallMount(qint64 bytes) : m_options(QStringLiteral("size=%1,mode=0755").arg(bytes).toLatin1())
    {
        if (!m_folder.isValid()) {
            m_reason = QStringLiteral("no temporary folder");
            return;
        }
        if (::mount("tmpfs", QFile::encodeName(m_folder.path()).constData(), "tmpfs", 0, m_options.constData()) != 0) {
            m_reason = QStringLiteral("tmpfs cannot be mounted here: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_mounted = true;
    }
    ~OvSmallMount()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder.path()).constData(), MNT_DETACH);
    }
    OvSmallMount(const OvSmallMount &) = delete;
    OvSmallMount &operator=(const OvSmallMount &) = delete;

    bool isMounted() const { return m_mounted; }
    QString reason() const { return m_reason; }
    QString path() const { return m_folder.path(); }
    QString filePath(const QString &name) const { return m_folder.filePath(name); }

    // Read-only (as a folder the operator cannot write to) or writable again:
    // root ignores a folder's mode, a read-only mount stops it too.
    bool setReadOnly(bool readOnly)
    {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return ::mount("tmpfs", QFile::encodeName(path()).constData(), "tmpfs", flags, m_options.constData()) == 0;
    }

    // Takes the free room but `leave` bytes, so the next larger write fails
    // with "No space left on device".
    void fill(qint64 leave = 0)
    {
        QFile filler(filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        filler.close();
        if (leave > 0)
            filler.resize(qMax<qint64>(0, filler.size() - leave));
    }
    // Gives the room back.
    void empty() { QFile::remove(filePath(QStringLiteral("filler"))); }

private:
    QTemporaryDir m_folder;
    QByteArray m_options;
    bool m_mounted = false;
    QString m_reason;
};
