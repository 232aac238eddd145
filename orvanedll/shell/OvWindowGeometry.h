#pragma once
// Where the main window first appears: the saved "WindowGeometry" text when
// it is usable, else a default rectangle (80 % of at most 1920 x 1080,
// centred in the screen's area) shown maximised.
#include <QRect>
#include <QString>

class OvWindowGeometry
{
public:
    struct Start {
        QRect rect;
        bool maximised = false;
    };

    static QRect defaultRect(const QRect &area);
    // "left,top,width,height"; fewer than four parts give the empty rectangle.
    static QRect parse(const QString &text);
    static QString format(const QRect &frame);
    static Start choose(const QString &saved, const QRect &area, const QRect &virtualGeometry);
    // A window whose x or y has left the desktop entirely goes back to 0.
    static bool isOffDesktopX(int x, int width, const QRect &virtualGeometry);
    static bool isOffDesktopY(int y, int height, const QRect &virtualGeometry);
};
