#pragma once
// The pictures file older versions kept beside a project's main file: Qt's
// data-stream form of a map from item GUID to picture (a count, then each
// GUID text and picture). The file comes from outside, so it is read through
// the bounded stream reader, never by Qt's own map reader, which allocates
// from the count and decodes whatever the bytes claim: the count is held to
// what the data can carry, each picture's form is checked before it is
// decoded, and every key must be a GUID in braces (a key names a file of the
// project's thumbnail folder).
#include <QImage>
#include <QMap>
#include <QString>

class QIODevice;

class OvSidePictureFile
{
public:
    // Pictures one file may hold.
    static constexpr quint32 MostPictures = 100000;

    // Reads the whole map; false, with the reason and nothing in `pictures`,
    // when the data is cut, malformed or breaks a limit.
    static bool read(QIODevice &device, QMap<QString, QImage> &pictures, QString *error = nullptr);
};
