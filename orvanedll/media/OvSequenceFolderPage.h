#pragma once
// The folder and rate page of the picture-sequence items, also used to add
// one. The media creation dialogs install the page that shows it (the media
// area has no widgets); until then nothing is shown and the built-in page
// says so.
#include "shell/OvInstalledSeam.h"

#include <QString>

class QWidget;

class OvSequenceFolderPage : public OvInstalledSeam<OvSequenceFolderPage>
{
public:
    static OvSequenceFolderPage *instance() { return shared(); }

    virtual ~OvSequenceFolderPage();
    // Shows the folder and rate under the parent; true with the confirmed
    // values (a folder that holds pictures, a rate of 1 .. 60), false when
    // cancelled or when no page is installed.
    virtual bool edit(const QString &title, QString &folder, int &fps, QWidget *parent);
};
