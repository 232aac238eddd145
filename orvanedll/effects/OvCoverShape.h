#pragma once
// The cover effect's shape: which mask a placed file is cut by (a built-in
// picture, a polygon drawn in the mask editor, a picture file, or none), and
// its text form, in which the shape is saved inside the cover's effect pack
// and carried by the effect commands. Shape texts come from project files
// and peer stations, so reading one is bounded: a size of at most 8192 a
// side, at most 40 points, and a kind this build does not know reads as the
// flower. The pictures of a shape are in OvCoverPictures.h.
// Main thread only.
#include "datapack/OvDataPack.h"

#include <QPointF>
#include <QSize>
#include <QString>
#include <QVector>

struct CoverShape
{
    enum Kind {
        Logo = 0,
        Flower = 1,
        Rhombus = 2,
        Triangle = 3,
        Hexagon = 4,
        Ellipse = 5,
        FivePointedStar = 6,
        Heart = 7,
        RoundedRectangle = 8,
        Circle = 9,
        Polygon = 10,
        PictureFile = 11,
        NoPicture = 12,
        Transparent = 13,
    };
    static constexpr int largestSide = 8192;
    static constexpr int largestPointCount = 40;

    int kind = Flower;
    QSize size;               // Polygon only: the drawing area the points lie in
    QVector<QPointF> points;  // Polygon only
    bool reverse = false;     // the mask inverted (the cover's "reverse" value)
    QString picturePath;      // PictureFile only

    bool operator==(const CoverShape &other) const;
    bool operator!=(const CoverShape &other) const { return !(*this == other); }
};

// "3|1", "12", "10|1920_1080,100_50,300.5_60|0", "11|/masks/star.png|0":
// the kind, then what the kind carries, then the reverse flag (none for 12).
// Point coordinates are written with six significant digits.
QString coverShapeToString(const CoverShape &shape);

// Fills the shape from its text form; an empty text leaves it unchanged.
// Fields the kind does not carry return to their defaults. A kind that is
// not a number reads as the logo (0); one outside 0..13 as the flower. A
// picture path holding "|" reads whole: it is everything between the first
// and the last "|".
void coverShapeFromString(const QString &text, CoverShape &shape);

// Fills the shape from the cover effect among the children of a file's
// "Effects" pack: the last cover child whose "coverImage" holds a shape
// text wins; without one the shape stays as it was.
void coverShapeFromEffectPacks(const OvDataPack &effects, CoverShape &shape);

#include "effects/OvCoverPictures.h"
