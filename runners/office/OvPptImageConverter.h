#pragma once
// Turns a presentation into one JPEG per slide, 1.JPG ... N.JPG in slide
// order, and "done.txt" holding "<width>X<height>" (0X0). Only the main
// program's office cache folders are written to, and only this converter's
// own earlier outputs there are removed.
#include "office/OvOfficeConverterBase.h"

#include <QDir>
#include <QStringList>

class OvPptImageConverter : public OvOfficeConverterBase
{
    Q_OBJECT
public:
    // The main program names the folders it makes for office pages so.
    static constexpr const char *cacheFolderPrefix = "office_cache";

    OvPptImageConverter(const QString &document, const QString &parameter, int width, int height, QObject *parent);

    bool convert() override;

    // Shorter names first, names of one length by their characters.
    static QStringList sortedSlideNames(QStringList names);
    // Removes N.JPG, Slide*.JPG and "done.txt"; other files stay.
    static void removeOwnOutputs(const QDir &folder);
    // Renames the slide pictures to 1.JPG ... in order; how many were renamed.
    static int numberSlides(const QDir &folder);

private:
    int targetWidth;
    int targetHeight;
};
