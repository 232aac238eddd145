#include "PlayPageColumns.h"

#include <algorithm>

namespace {
// The shares of a wide screen.
constexpr double leftColumn = 0.25;
constexpr double realRightShare = 0.2;
constexpr double preEditRightShare = 0.25;
// The real mode's lower row spans the page: the program library, then
// the time line.
constexpr double realTop = 0.75;
constexpr double realProgramLibraryShare = 0.3;
// In the pre-edit mode the lower row lies between the two columns, two
// fifths of it the program library's.
constexpr double preEditTop = 0.7;
constexpr double preEditProgramLibraryShare = 0.4;

double rightShare(int screenWidth, double share)
{
    if (screenWidth <= 0)
        return share;
    return std::max(share, double(PlayPageColumns::rightColumnMinimum) / screenWidth);
}
} // namespace

PlayPageColumns::PlayPageColumns(int screenWidth)
    : m_realRight(rightShare(screenWidth, realRightShare)),
      m_preEditRight(rightShare(screenWidth, preEditRightShare))
{
}

QRectF PlayPageColumns::realMediaLibrary() const { return {0, 0, leftColumn, 0.45}; }
QRectF PlayPageColumns::realPrePlans() const { return {0, 0.45, leftColumn, realTop - 0.45}; }
QRectF PlayPageColumns::realStage() const { return {leftColumn, 0, 1 - leftColumn - m_realRight, realTop}; }
QRectF PlayPageColumns::realOutput() const { return {1 - m_realRight, 0, m_realRight, 0.25}; }
QRectF PlayPageColumns::realProperties() const { return {1 - m_realRight, 0.25, m_realRight, realTop - 0.25}; }
QRectF PlayPageColumns::realProgramLibrary() const { return {0, realTop, realProgramLibraryShare, 1 - realTop}; }
QRectF PlayPageColumns::realTimeLine() const
{
    return {realProgramLibraryShare, realTop, 1 - realProgramLibraryShare, 1 - realTop};
}

QRectF PlayPageColumns::preEditMediaLibrary() const { return {0, 0, leftColumn, 0.6}; }
QRectF PlayPageColumns::preEditPrePlans() const { return {0, 0.6, leftColumn, 0.4}; }
QRectF PlayPageColumns::preEditStage() const
{
    return {leftColumn, 0, 1 - leftColumn - m_preEditRight, preEditTop};
}
QRectF PlayPageColumns::preEditOutput() const { return {1 - m_preEditRight, 0, m_preEditRight, 0.3}; }
QRectF PlayPageColumns::preEditProperties() const { return {1 - m_preEditRight, 0.3, m_preEditRight, 0.7}; }
QRectF PlayPageColumns::preEditProgramLibrary() const
{
    const double middle = 1 - leftColumn - m_preEditRight;
    return {leftColumn, preEditTop, middle * preEditProgramLibraryShare, 1 - preEditTop};
}
QRectF PlayPageColumns::preEditTimeLine() const
{
    const double middle = 1 - leftColumn - m_preEditRight;
    const double left = leftColumn + middle * preEditProgramLibraryShare;
    return {left, preEditTop, middle * (1 - preEditProgramLibraryShare), 1 - preEditTop};
}
