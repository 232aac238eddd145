#pragma once
// "Word.Application" on LibreOffice: Documents.Open has the private soffice
// turn the document into PDF, which poppler reads. The object model answers
// as far as the Word converter walks it: Documents, Open(QString,bool,bool),
// ActiveWindow, View, ActivePane, Pages (Count, Item(int)) and each page's
// Width, Height (points) and EnhMetaFileBits, here the page drawn at 96 dpi
// on a transparent paper (OvPageDrawing bytes). No Background object: the document's
// own background is part of its drawn pages.
#include "officeauto/OvAutomationObject.h"

class OvLibreOfficeWord
{
public:
    static OvAutomationObject::Pointer createApplication();
};
