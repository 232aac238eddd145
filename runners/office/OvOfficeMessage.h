#pragma once
// One message of the main program to the office runner, read from the
// record of an envelope: the type, then the fields of its type. Missing or
// damaged fields read as zero or empty; a size is clamped to what the
// office frame memory holds.
#include <QByteArray>
#include <QSize>
#include <QString>

struct OvOfficeMessage
{
    enum Type : qint32 {
        Open = 1, Previous = 2, Next = 3, SetPage = 4, Quit = 5, Start = 6, Stop = 7, ChangeSize = 8, PlayPause = 15,
        // The reader handed a buffer of the frame memory back: the frame
        // pump waits for this instead of looking again and again.
        FrameTaken = 9
    };
    static constexpr int maxWidth = 3840;
    static constexpr int maxHeight = 2160;

    qint32 type = 0;
    qint32 kind = 0;      // Open
    QString document;     // Open
    QString parameter;    // Open
    qint32 page = 0;      // SetPage
    QSize size{0, 0};     // ChangeSize

    static OvOfficeMessage fromRecord(const QByteArray &record);
    // Scaled down to fit maxWidth x maxHeight, keeping its shape; negative
    // sides read as 0.
    static QSize clampedSize(const QSize &size);
    bool isKnown() const;
};
