#pragma once
// Turns a text document into one PNG per page (1.png, 2.png, ...) in the
// cache folder, each page drawn over the document's background colour at
// 96 dpi, then an empty "done.txt". Converted goes out after the first page
// picture; the main program takes only "done.txt" as the end.
#include "office/OvAxobjectHelper.h"
#include "office/OvOfficeConverterBase.h"

#include <QColor>
#include <QDir>
#include <QSize>

class OvWordConverter : public OvOfficeConverterBase
{
    Q_OBJECT
public:
    // A page whose size stays zero this long is skipped.
    static constexpr int pageSizeWaitMs = 5000;
    static constexpr int pageSizeRetryMs = 20;

    using OvOfficeConverterBase::OvOfficeConverterBase;

    bool convert() override;

    // Whole pixels of a page of that many points at 96 dpi (truncated).
    static QSize pixelSize(const QSize &points);
    // A colour as automation gives it (red in the low byte).
    static QColor fromColorValue(int value);

    struct PageRun
    {
        QDir folder;
        QColor background;
        int pictures = 0;
    };
    void exportPage(const OvAxobjectHelper::ComPointer &page, PageRun &run);

    // Removes what an earlier conversion left: numbered pictures and "done.txt".
    static void removeEarlierOutputs(const QDir &folder);

private:
    static int pageLogNumber;
};
