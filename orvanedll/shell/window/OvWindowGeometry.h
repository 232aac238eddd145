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
    // The rectangle grown to `minimum` but no larger than `area`, moved as
    // little as needed to lie inside it: a window that starts there is
    // wholly on the screen, whatever it asked for.
    static QRect fitInto(const QRect &rect, const QSize &minimum, const QRect &area);
    // A window whose x or y has left the desktop entirely goes back to 0.
    static bool isOffDesktopX(int x, int width, const QRect &virtualGeometry);
    static bool isOffDesktopY(int y, int height, const QRect &virtualGeometry);
};
