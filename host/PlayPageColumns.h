#pragma once
// The work page's default arrangement for a screen width, as fractions of
// the page: the media library and the pre-plans on the left, the stage in
// the middle, the output's echo above the properties on the right, the
// program library and the time line below. The right column is at least as
// wide as the program-file page at its narrowest (its effect panels with
// the page's scroll bar, inside the panel's frame); on a narrow screen the
// stage and the rows below it give way, the left column keeps its share.
#include <QRectF>

class PlayPageColumns
{
public:
    // The right column's least width in pixels.
    static constexpr int rightColumnMinimum = 352;

    explicit PlayPageColumns(int screenWidth);

    // The real (live) work mode's places.
    QRectF realMediaLibrary() const;
    QRectF realPrePlans() const;
    QRectF realStage() const;
    QRectF realOutput() const;
    QRectF realProperties() const;
    QRectF realProgramLibrary() const;
    QRectF realTimeLine() const;

    // The pre-edit work mode's places.
    QRectF preEditMediaLibrary() const;
    QRectF preEditPrePlans() const;
    QRectF preEditStage() const;
    QRectF preEditOutput() const;
    QRectF preEditProperties() const;
    QRectF preEditProgramLibrary() const;
    QRectF preEditTimeLine() const;

    // The right column's share of the page in each mode.
    double realRight() const { return m_realRight; }
    double preEditRight() const { return m_preEditRight; }

private:
    double m_realRight;
    double m_preEditRight;
};
