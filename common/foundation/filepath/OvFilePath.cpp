#include "filepath/OvFilePath.h"
#include "filepath/OvOpenFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

#include <algorithm>
#include <cstring>

#include <sys/stat.h>

namespace OvFilePath {

namespace {

// Qt makes the absolute form of an absolute path by cleaning it; a relative
// one (and the empty path) needs the working folder, which QFileInfo knows.
bool isPlainAbsolute(const QString &path)
{
    return path.startsWith(QLatin1Char('/'));
}

// An absolute path with no empty, "." or ".." step and no trailing slash is
// its own clean form. Library keys and received paths are nearly always
// so, and Qt's cleaning copies the text every time.
bool isCleanAbsolute(const QString &path)
{
    const int size = path.size();
    if (size == 0 || path.at(0) != QLatin1Char('/'))
        return false;
    if (size == 1)
        return true;
    const char16_t *text = reinterpret_cast<const char16_t *>(path.utf16());
    // Only what follows each slash can make the path unclean: nothing (a
    // trailing slash), another slash, "." or ".." ending a step. Each
    // character is looked at once, the few after a slash twice.
    for (int at = 0; at < size; ++at) {
        if (text[at] != u'/')
            continue;
        const int left = size - at - 1;
        if (left == 0 || text[at + 1] == u'/')
            return false;
        if (text[at + 1] != u'.')
            continue;
        if (left == 1 || text[at + 2] == u'/')
            return false;
        if (text[at + 2] == u'.' && (left == 2 || text[at + 3] == u'/'))
            return false;
    }
    return true;
}

} // namespace

QString clean(const QString &path)
{
    // A path is often cleaned twice on its way (as it is received, then as
    // the library's key): the text this thread last found clean, still
    // shared, is known clean without a second look. The kept reference
    // holds the text, so a shared text is that text.
    thread_local QString lastClean;
    if (!path.isEmpty() && path.isSharedWith(lastClean))
        return path;
    if (!isCleanAbsolute(path))
        return QDir::cleanPath(path);
    lastClean = path;
    return path;
}

QString cleanAbsolute(const QString &path)
{
    if (isPlainAbsolute(path))
        return clean(path);
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString cleanAbsoluteFolder(const QString &path)
{
    // A trailing slash names a folder: Qt takes its parent only after
    // keeping the slash, so such paths take Qt's own way.
    if (!isPlainAbsolute(path) || path.endsWith(QLatin1Char('/')))
        return QDir::cleanPath(QFileInfo(path).absolutePath());
    const QString file = clean(path);
    const int slash = file.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : file.left(slash);
}

QString cleanAbsoluteFolder(const QString &path, const QString &known)
{
    if (!isPlainAbsolute(path) || path.endsWith(QLatin1Char('/')))
        return cleanAbsoluteFolder(path);
    const QString file = clean(path);
    const int slash = file.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0)
        return QStringLiteral("/");
    if (known.size() == slash && QStringView(file).left(slash) == QStringView(known))
        return known;
    return file.left(slash);
}

CleanFile cleanAbsoluteFileAndFolder(const QString &path, const QString &known)
{
    // A path with a trailing slash is never clean, so a clean one's folder
    // is the text before its last slash.
    if (!isCleanAbsolute(path))
        return {cleanAbsolute(path), cleanAbsoluteFolder(path, known)};
    return fileAndFolderOfClean(path, known);
}

CleanFile fileAndFolderOfClean(const QString &clean, const QString &known)
{
    if (clean.isEmpty())
        return {};
    const int slash = clean.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0)
        return {clean, QStringLiteral("/")};
    if (known.size() == slash && QStringView(clean).left(slash) == QStringView(known))
        return {clean, known};
    return {clean, clean.left(slash)};
}

QByteArray localName(QStringView text)
{
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    return ascii ? text.toLatin1() : text.toLocal8Bit();
}

bool asciiName(QStringView text, QByteArray &out)
{
    out.resize(int(text.size()));
    char *bytes = out.data();
    for (QChar c : text) {
        const ushort unit = c.unicode();
        if (unit == 0 || unit >= 0x80)
            return false;
        *bytes++ = char(unit);
    }
    return true;
}

QString fileName(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString suffix(const QString &path)
{
    const QStringView found = suffixView(path);
    return found.isNull() ? QString() : found.toString();
}

QStringView suffixView(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return dot > slash ? QStringView(path).mid(dot + 1) : QStringView();
}

namespace {

// The size of the file at the path in its local encoding, 0 when there is none.
qint64 localFileSize(const QByteArray &local)
{
    struct stat status;
    if (local.isEmpty() || ::stat(local.constData(), &status) != 0)
        return 0;
    return qint64(status.st_size);
}

// Where the locale's encoding is UTF-8 (as on every station), a path's local
// bytes, QFile::encodeName's, are its UTF-8 form, which Qt makes without
// going through the locale's codec: a thousand paths are encoded in a
// fraction of the time.
bool isUtf8Locale()
{
    const QTextCodec *codec = QTextCodec::codecForLocale();
    return codec && codec->mibEnum() == 106;
}

QByteArray localName(const QString &path, bool utf8Locale)
{
    return utf8Locale ? path.toUtf8() : QFile::encodeName(path);
}

} // namespace

qint64 fileSize(const QString &path)
{
    // One stat, as QFileInfo makes it, without QFileInfo's own state.
    if (path.isEmpty())
        return 0;
    return localFileSize(QFile::encodeName(path));
}

namespace {

// Whether the next path names a file right in the folder that the first
// `slash` bytes of `local` name.
bool inSameFolder(const QByteArray &local, int slash, const QByteArray &next)
{
    return next.size() > slash + 1 && next.at(slash) == '/' && std::memcmp(next.constData(), local.constData(), size_t(slash)) == 0
        && next.indexOf('/', slash + 1) < 0;
}

} // namespace

QVector<qint64> fileSizes(const QStringList &paths)
{
    QVector<qint64> sizes;
    sizes.reserve(paths.size());
    OvOpenFolder folder;
    const bool utf8 = isUtf8Locale();
    QByteArray local = paths.isEmpty() ? QByteArray() : localName(paths.first(), utf8);
    for (int i = 0; i < paths.size(); ++i) {
        QByteArray next = i + 1 < paths.size() ? localName(paths.at(i + 1), utf8) : QByteArray();
        const int slash = local.lastIndexOf('/');
        // A file right under the root, a relative name, a name ending in a
        // slash or holding a null is asked for whole. So is a file alone in
        // its folder among its neighbours: one stat costs less than opening,
        // asking and closing the folder.
        const bool plain = slash > 0 && slash < local.size() - 1 && !local.contains('\0');
        const bool open = plain && folder.isOpen(local, slash);
        const bool shared = open || (plain && inSameFolder(local, slash, next));
        if (shared && (open || folder.open(local.left(slash))))
            sizes.append(folder.sizeOf(local.constData() + slash + 1));
        else
            sizes.append(localFileSize(local));
        local = std::move(next);
    }
    return sizes;
}

} // namespace OvFilePath
