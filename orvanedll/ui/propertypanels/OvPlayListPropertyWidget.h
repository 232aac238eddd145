#pragma once
// The read-only view of a play list in use: one row per entry whose media
// still exists, with the media's type icon, its name and how long the entry
// plays (a count or a duration); media that failed or whose file is missing
// are red with their state picture. The media item dialogs show it, by its
// class name, in a framed dialog when a play list in use is opened; the
// rows are read once and do not follow later changes.
#include "dialogs/OvDialogContentBase.h"

class QHBoxLayout;
class QTreeWidget;

class OvPlayListPropertyWidget : public OvDialogContentBase
{
    Q_OBJECT
public:
    enum Column { TypeColumn = 0, NameColumn = 1, AmountColumn = 2 };
    static constexpr int typeColumnWidth = 20;
    static constexpr int nameColumnWidth = 300;

    OvPlayListPropertyWidget();

    // The play list's media item (a play-list item); anything else shows
    // an empty tree.
    void setParam(void *param) override;
    QTreeWidget *tree() const { return mediaTree; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void retranslateUi();

    QHBoxLayout *horizontalLayout = nullptr;
    QTreeWidget *mediaTree = nullptr;
};
