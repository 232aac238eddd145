#pragma once
// The word-art parameters: the text, its font and colours, the picture size
// and the pace of the animation. Stored in projects through the data-stream
// operators; reading is bounded and a damaged stream leaves the defaults.
#include <QColor>
#include <QDataStream>
#include <QFont>
#include <QSize>
#include <QString>

namespace RovivizeRore {

struct OvRovivizeRoreParam
{
    static constexpr int maxSide = 7680;
    static constexpr int maxTextLength = 4096;

    QFont font;
    QColor textColor = Qt::white;
    QColor backColor = QColor(0, 0, 0, 0);
    QSize size = QSize(640, 160);
    QString text = QStringLiteral("Orvane");
    // Animation steps from transparent to full colour.
    qint32 fadeSteps = 25;

    bool operator==(const OvRovivizeRoreParam &other) const;
};

QDataStream &operator<<(QDataStream &stream, const OvRovivizeRoreParam &param);
QDataStream &operator>>(QDataStream &stream, OvRovivizeRoreParam &param);

} // namespace RovivizeRore
