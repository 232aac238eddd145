#pragma once
// The page size typed into the runner window's size box: "<width>*<height>".
#include <QSize>
#include <QString>

struct OvPageSizeText
{
    enum Result { Ignored, TooLarge, Accepted };
    // Accepted sets `size`; TooLarge when a side exceeds 7680 x 4320;
    // Ignored for anything but two positive integers joined by "*".
    static Result parse(const QString &text, QSize *size);
    static QString format(const QSize &size);
    static const QStringList &choices();
};
