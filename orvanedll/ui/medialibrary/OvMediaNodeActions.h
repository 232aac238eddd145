#pragma once
// What the media views do to nodes of the media library outside any one
// widget: deleting a node (the library keeps what is in use or still
// loading, and says which), making a folder, and a few commands the views
// and picture items run at once.
#include <QList>
#include <QString>
#include <QStringList>

class OvContentArgWriter;
class OvMediaContainerBase;
class OvMediaDisplayWidget;
class OvMediaItemBase;
class OvMediaNode;
class OvOfficeMedia;
class QWidget;

class OvMediaNodeActions
{
public:
    // Why an item stayed in the library when it was to be deleted.
    enum class KeptReason { InUse, Loading };
    struct Kept
    {
        QString name;
        KeptReason reason;
    };

    // Deletes the node: an item through the facade's removal (posted), a
    // folder child by child and then itself (posted, when nothing in it was
    // kept). True when something was kept; `kept` lists every kept item.
    static bool removeMediaNode(OvMediaNode *node, QList<Kept> *kept = nullptr);
    // The enabled predicate of the list container's menus: "访问文件位置"
    // (1411) is off for an item whose file is missing.
    static bool fileLocationEnabled(const OvMediaDisplayWidget *widget, int id);
    static void createMediaFolder(const QString &id, const QString &name, int groupType, const QString &parentId,
                                  int index);
    static void executeOfficePrevNext(OvOfficeMedia *item, int direction);
    // Opens the pre-plan through the facade on the stage of the work mode
    // ("RealMode": the real stage, else the pre-edit one) when that stage
    // exists; false when it does not.
    static bool openOnWorkModeStage(const QString &prePlanId, int invokeType);
    static void executeOptimizeOneImage(const QString &itemId, bool optimise, int width, int height, int flags);
    // Runs a content command of another family at once by its id, through
    // the facade (which tells the operator when this build lacks it).
    static bool executeContentCommand(int typeId, const OvContentArgWriter &args);
    // The text of the "删除素材" warning: what was done, then each kept item
    // with the reason.
    static QString keptItemsText(const QList<Kept> &kept);
};
