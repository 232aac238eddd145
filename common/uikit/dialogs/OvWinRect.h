#pragma once
// The four-margin record that the framed dialog's widget constructor takes
// (left, top, right, bottom), laid out as the Windows rectangle record.
#include <QtGlobal>

#ifndef OV_HAVE_RECT
#define OV_HAVE_RECT
struct RECT
{
    qint32 left;
    qint32 top;
    qint32 right;
    qint32 bottom;
};
#endif
