#pragma once
// Shows the picture-sequence folder page: the folder (typed or chosen) and
// the frame rate, in a framed dialog with OK and Cancel. OK is refused with
// a tip while the folder holds no pictures. One object is installed for the
// process when the library is loaded.
#include "media/OvSequenceFolderPage.h"

#include <functional>

class OvSequenceFolderDialog : public OvSequenceFolderPage
{
public:
    bool edit(const QString &title, QString &folder, int &fps, QWidget *parent) override;

    // Runs once the page is built, before the dialog shows (tests fill it).
    std::function<void(QWidget *page)> onBuilt;
};
