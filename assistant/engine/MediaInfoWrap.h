#pragma once
// One handle of the MediaInfo library, opened on one file. The constructor
// throws std::runtime_error when the file cannot be opened.
#include <QString>

#include <memory>

namespace MediaCodec {

class MediaInfoWrap
{
public:
    // The library's stream kinds.
    enum StreamKind { General = 0, Video = 1, Audio = 2 };

    explicit MediaInfoWrap(const QString &path);
    ~MediaInfoWrap();
    MediaInfoWrap(const MediaInfoWrap &) = delete;
    MediaInfoWrap &operator=(const MediaInfoWrap &) = delete;

    // False for a stream kind other than General that the file lacks;
    // otherwise the parameter's text (empty when absent) and true.
    bool getText(int kind, int stream, const QString &name, QString *text) const;
    // The leading decimal number of the parameter's text (what follows is
    // ignored: 25.000 read as an int is 25); false when the text is empty or
    // does not begin with a number.
    bool getInt(int kind, int stream, const QString &name, int *value) const;
    bool getFloat(int kind, int stream, const QString &name, float *value) const;
    bool getInt64(int kind, int stream, const QString &name, qint64 *value) const;
    bool getUInt64(int kind, int stream, const QString &name, quint64 *value) const;

    // The number a text begins with ([+-]digits[.digits]); false when none.
    static bool leadingNumber(const QString &text, double *value, qint64 *integer);

private:
    void *handle = nullptr;
};

} // namespace MediaCodec
