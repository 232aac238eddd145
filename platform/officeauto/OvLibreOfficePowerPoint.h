#pragma once
// "PowerPoint.Application" on LibreOffice, as far as the slide picture
// export walks it: Presentations, Open(QString,int,int,int), Slides (Count)
// and SaveAs(QString, int, int) with the JPEG format (17), which writes
// Slide1.JPG ... SlideN.JPG into the folder: the private soffice makes the
// presentation a PDF and poppler draws each slide at 96 dpi.
#include "officeauto/OvAutomationObject.h"

class OvLibreOfficePowerPoint
{
public:
    static constexpr int jpegFormat = 17;

    static OvAutomationObject::Pointer createApplication();
};
