#pragma once
// The base of the program library's rows and folder widgets: the item a row
// shows or the folder a folder widget shows, the page both sit on, and the
// library's command function behind the context menus and the page's
// keyboard shortcuts (delete, rename, KV keys, new copy, cut, copy, paste,
// invoke type, update). Every change goes through a content command, so
// peer stations follow and undo works.
#include <QFrame>
#include <QImage>
#include <QList>
#include <QPointer>

class OvContainerListViewWidget;
class OvMediaGroup;
class OvMediaItemBase;
class OvPrePlanMediaItem;

class OvProgramLibItemWidget : public QFrame
{
    Q_OBJECT
public:
    // Menu command ids of the shared "MediaItem" menu that the library runs.
    enum Command : int {
        DeleteCommand = 1387,
        RenameCommand = 1405,
        RedKeyCommand = 1414,
        GreenKeyCommand = 1415,
        YellowKeyCommand = 1416,
        NewCopyCommand = 1426,
        CutCommand = 1428,
        CopyCommand = 1429,
        PasteCommand = 1430,
        ProgramTypeMenu = 1431,
        CallTypeCommand = 1432,
        InsertTypeCommand = 1433,
        UpdateCommand = 1434,
    };
    enum ClipboardMode : int { CutMode = 0, CopyMode = 1 };

    explicit OvProgramLibItemWidget(QWidget *page, QWidget *parent = nullptr);
    ~OvProgramLibItemWidget() override;

    virtual void setItem(OvMediaItemBase *item);
    virtual void setGroup(OvMediaGroup *folder);
    virtual void beginRename() = 0;
    // The page's selection: selected folders, then the selected rows.
    virtual QList<OvProgramLibItemWidget *> selectedItemWidgets() const;
    // The page's selection, whichever widget asks; the commands act on it.
    QList<OvProgramLibItemWidget *> pageSelection() const;

    OvMediaItemBase *item() const { return m_item; }
    OvPrePlanMediaItem *prePlan() const;
    OvMediaGroup *folder() const { return m_folder; }
    bool isFolderWidget() const { return m_isFolder; }
    OvContainerListViewWidget *page() const;
    QString targetGuid() const;
    QString itemName() const;
    // Whether the widget's folder (for a row: the row's folder) is the
    // main-KV folder.
    bool isOnMainKvSide() const;
    static bool isMainKvGroup(const OvMediaGroup *group);
    // Whether the node of the id lies on the main-KV side; false for an id
    // that names neither a group nor a media item.
    static bool idIsOnMainKvSide(const QString &id, bool *known = nullptr);

    void menuFunc(int id);

protected:
    // The page's Enter key opens the selected pre-plan; while a name is
    // edited the Return key is the editor's.
    void setPageEnterEnabled(bool enabled);

private:
    void deleteSelection();
    void deleteFolder();
    void bindKvKey(int key);
    void newCopy();
    void keepInClipboard(int mode);
    void paste();
    void setInvokeType(int invokeType);
    void updateFromStage();

    QPointer<OvMediaItemBase> m_item;
    QPointer<OvMediaGroup> m_folder;
    bool m_isFolder = false;
    QPointer<QWidget> m_page;
};
