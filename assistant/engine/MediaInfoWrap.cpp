#include "engine/MediaInfoWrap.h"

#include <QLocale>

#include <limits>
#include <stdexcept>
#include <string>

// The library's C interface in its wide-character form (wchar_t is 32 bits
// on Linux), declared here as libmediainfo exports it.
extern "C" {
void *MediaInfo_New();
void MediaInfo_Delete(void *handle);
size_t MediaInfo_Open(void *handle, const wchar_t *file);
void MediaInfo_Close(void *handle);
size_t MediaInfo_Count_Get(void *handle, int streamKind, size_t streamNumber);
const wchar_t *MediaInfo_Get(void *handle, int streamKind, size_t streamNumber, const wchar_t *parameter,
                             int infoKind, int searchKind);
}

namespace MediaCodec {

namespace {
constexpr int kInfoText = 1;
constexpr int kSearchByName = 0;
} // namespace

MediaInfoWrap::MediaInfoWrap(const QString &path)
{
    handle = MediaInfo_New();
    if (!handle)
        throw std::runtime_error("MediaInfo_New failed");
    const std::wstring file = path.toStdWString();
    if (MediaInfo_Open(handle, file.c_str()) != 1) {
        MediaInfo_Delete(handle);
        handle = nullptr;
        throw std::runtime_error("MediaInfo cannot open the file");
    }
}

MediaInfoWrap::~MediaInfoWrap()
{
    if (!handle)
        return;
    MediaInfo_Close(handle);
    MediaInfo_Delete(handle);
}

bool MediaInfoWrap::getText(int kind, int stream, const QString &name, QString *text) const
{
    if (!handle || stream < 0)
        return false;
    if (kind != General && MediaInfo_Count_Get(handle, kind, size_t(-1)) <= size_t(stream))
        return false;
    const std::wstring parameter = name.toStdWString();
    const wchar_t *value = MediaInfo_Get(handle, kind, size_t(stream), parameter.c_str(), kInfoText, kSearchByName);
    *text = value ? QString::fromWCharArray(value) : QString();
    return true;
}

bool MediaInfoWrap::leadingNumber(const QString &text, double *value, qint64 *integer)
{
    int end = 0;
    if (end < text.size() && (text[end] == QLatin1Char('-') || text[end] == QLatin1Char('+')))
        ++end;
    const int digitsStart = end;
    while (end < text.size() && text[end].isDigit() && text[end].unicode() < 128)
        ++end;
    if (end == digitsStart)
        return false;
    const int integerEnd = end;
    if (end + 1 < text.size() && text[end] == QLatin1Char('.') && text[end + 1].isDigit()) {
        ++end;
        while (end < text.size() && text[end].isDigit() && text[end].unicode() < 128)
            ++end;
    }
    bool ok = false;
    const QLocale c = QLocale::c();
    *value = c.toDouble(text.left(end), &ok);
    if (!ok)
        return false;
    *integer = c.toLongLong(text.left(integerEnd), &ok);
    if (!ok) // beyond 64 bits
        *integer = *value < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return true;
}

bool MediaInfoWrap::getInt(int kind, int stream, const QString &name, int *value) const
{
    qint64 wide = 0;
    if (!getInt64(kind, stream, name, &wide))
        return false;
    *value = int(qBound<qint64>(std::numeric_limits<int>::min(), wide, std::numeric_limits<int>::max()));
    return true;
}

bool MediaInfoWrap::getFloat(int kind, int stream, const QString &name, float *value) const
{
    QString text;
    double number = 0;
    qint64 integer = 0;
    if (!getText(kind, stream, name, &text) || !leadingNumber(text, &number, &integer))
        return false;
    *value = float(number);
    return true;
}

bool MediaInfoWrap::getInt64(int kind, int stream, const QString &name, qint64 *value) const
{
    QString text;
    double number = 0;
    if (!getText(kind, stream, name, &text) || !leadingNumber(text, &number, value))
        return false;
    return true;
}

bool MediaInfoWrap::getUInt64(int kind, int stream, const QString &name, quint64 *value) const
{
    qint64 integer = 0;
    if (!getInt64(kind, stream, name, &integer) || integer < 0)
        return false;
    *value = quint64(integer);
    return true;
}

} // namespace MediaCodec
