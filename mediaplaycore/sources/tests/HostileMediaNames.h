#pragma once
// Hostile media names shared by every opener's tests: protocol tricks aimed at
// a secret file (absolute, and relative forms that exist as decoy files in
// the current folder), play lists pointing at it, and the special files
// (FIFO, socket, folder) that an open must refuse at once. An inotify watch
// on the secret tells whether anything opened or read it, whatever the
// opener answered.
#include "MediaTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace HostileMedia {

// These bounds catch an opener that hangs, not a slow one: on a loaded
// machine (CI on two cores runs the suite beside the sanitizer tests) a
// refusal that starts the ffmpeg program or lets FFmpeg read a long track
// list takes seconds. The openers' own time limit is 5 s.
constexpr qint64 kRefusedWithinMs = 15000;
// Special files (FIFOs, sockets, folders) are refused before any open.
constexpr qint64 kSpecialRefusedWithinMs = 5000;

// A real JPEG (made with ffmpeg) whose frame header claims 30000x30000.
inline bool writeHugePictureHeader(const QString& path)
{
    if (!MediaTest::makeMedia({"-f", "lavfi", "-i", "color=c=red:size=16x16", "-frames:v", "1", path}))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    const int frame = bytes.indexOf(QByteArray("\xff\xc0", 2));
    if (frame < 0 || frame + 9 > bytes.size())
        return false;
    for (int at : {frame + 5, frame + 7}) {  // height, then width, big-endian
        bytes[at] = char(30000 >> 8);
        bytes[at + 1] = char(30000 & 0xff);
    }
    return file.seek(0) && file.write(bytes) == bytes.size();
}

// A Matroska file whose track list declares 65,535 sound tracks.
inline bool writeTrackBomb(const QString& path)
{
    auto element = [](const QByteArray& id, const QByteArray& payload) {
        QByteArray size(8, '\0');
        size[0] = 0x01;  // an eight-byte size
        for (int i = 0; i < 7; ++i)
            size[7 - i] = char((quint64(payload.size()) >> (8 * i)) & 0xff);
        return id + size + payload;
    };
    auto number = [](quint32 value) {
        QByteArray bytes;
        do {
            bytes.prepend(char(value & 0xff));
            value >>= 8;
        } while (value);
        return bytes;
    };
    const QByteArray header = element("\x1a\x45\xdf\xa3", element("\x42\x82", "matroska"));
    QByteArray entries;
    for (quint32 track = 1; track <= 65535; ++track)
        entries += element("\xae", element("\xd7", number(track)) + element("\x73\xc5", number(track))
                                       + element("\x83", number(2)) + element("\x86", "A_PCM/INT/LIT")
                                       + element("\xe1", element("\x9f", number(2))));
    const QByteArray segment =
        element("\x18\x53\x80\x67", element("\x15\x49\xa9\x66", element(QByteArray("\x2a\xd7\xb1", 3), number(1000000)))
                                        + element("\x16\x54\xae\x6b", entries));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(header + segment) == header.size() + segment.size();
}

// Watches one file for being opened or read.
class AccessWatch {
public:
    explicit AccessWatch(const QString& path)
    {
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0)
            m_watch = inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN | IN_ACCESS);
    }
    ~AccessWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool valid() const { return m_fd >= 0 && m_watch >= 0; }
    // True when the file was opened or read since the last call.
    bool touched()
    {
        alignas(inotify_event) char buffer[4096];
        bool any = false;
        while (::read(m_fd, buffer, sizeof buffer) > 0)
            any = true;
        return any;
    }

private:
    int m_fd = -1;
    int m_watch = -1;
};

// A folder with the secret, a picture header that would show its bytes, the
// decoys and play lists; it is the current folder while the object lives.
class Fixture {
public:
    Fixture() : m_before(QDir::currentPath())
    {
        m_ok = m_dir.isValid() && write("header.pgm", "P5\n16 16\n255\n")
            && write("secret", QByteArray(256, '\x7f')) && makeLists() && makeSpecials()
            && QDir::setCurrent(m_dir.path());
        for (const std::string& relative : relativeNames())
            m_ok = m_ok && write(QString::fromStdString(relative), "decoy, not media");
    }
    ~Fixture()
    {
        QDir::setCurrent(m_before);
        if (m_socket >= 0)
            ::close(m_socket);
    }
    bool ok() const { return m_ok; }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString secret() const { return path("secret"); }

    // Names that would read the secret if a protocol or list were followed.
    std::vector<std::string> names() const
    {
        const std::string secret = path("secret").toStdString();
        const std::string header = path("header.pgm").toStdString();
        std::vector<std::string> all = {
            "concat:file://" + header + "|file://" + secret,
            "concat:" + header + "|" + secret,
            "subfile,,start,0,end,0,,:" + secret,
            "file:" + secret,
            "file://" + secret,
            "crypto+file://" + secret,
            "cache:" + secret,
            "async:" + secret,
            path("list.m3u8").toStdString(),
            path("list.ffconcat").toStdString(),
        };
        for (const std::string& relative : relativeNames())
            all.push_back(relative);
        return all;
    }
    // Each exists as a decoy file in the current folder.
    static std::vector<std::string> relativeNames()
    {
        return {"concat:header.pgm|secret", "subfile,,start,0,end,0,,:secret", "file:secret", "async:secret"};
    }
    // Special files an opener must refuse at once.
    std::vector<std::string> specials() const
    {
        return {path("fifo.mp4").toStdString(), path("socket.mp4").toStdString(), path("folder.mp4").toStdString(),
                path("loop.mp4").toStdString()};
    }

private:
    bool write(const QString& name, const QByteArray& content)
    {
        QFile file(m_dir.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    }
    bool makeLists()
    {
        const QByteArray secret = QFile::encodeName(path("secret"));
        return write("list.m3u8", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nsecret\n#EXTINF:1,\nfile://" + secret
                                      + "\n#EXT-X-ENDLIST\n")
            && write("list.ffconcat", "ffconcat version 1.0\nfile header.pgm\nfile secret\nfile " + secret + "\n");
    }
    bool makeSpecials()
    {
        const std::string root = m_dir.path().toStdString();
        m_socket = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string socketPath = root + "/socket.mp4";
        if (m_socket < 0 || socketPath.size() >= sizeof address.sun_path)
            return false;
        socketPath.copy(address.sun_path, socketPath.size());
        return mkfifo((root + "/fifo.mp4").c_str(), 0600) == 0 && QDir(m_dir.path()).mkdir("folder.mp4")
            && symlink((root + "/loop.mp4").c_str(), (root + "/loop.mp4").c_str()) == 0
            && bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }

    QTemporaryDir m_dir;
    QString m_before;
    int m_socket = -1;
    bool m_ok = false;
};

} // namespace HostileMedia
