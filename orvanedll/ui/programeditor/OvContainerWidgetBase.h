#pragma once
// A page of the program library: the folders of one library (the program
// library or the sub-program library) below its root group. The page
// switcher hands it the groups and items the media manager announces; the
// page offers the two dialogs every page has: save a program into the
// library and make a new folder.
#include <QPointer>
#include <QWidget>

class OvMediaGroup;
class OvMediaNode;
class OvProgramItem;
class OvShortCutHandler;

class OvContainerWidgetBase : public QWidget
{
    Q_OBJECT
public:
    // Group types of the two library roots.
    static constexpr int programLibraryType = 0x100;
    static constexpr int subProgramLibraryType = 0x4;

    explicit OvContainerWidgetBase(QWidget *parent = nullptr);
    ~OvContainerWidgetBase() override;

    virtual void addFolder(OvMediaGroup *folder) = 0;
    virtual void removeFolder(OvMediaGroup *folder) = 0;
    virtual void addMediaNode(OvMediaNode *item) = 0;
    virtual void removeMediaNode(OvMediaNode *item, bool lock) = 0;
    virtual OvMediaGroup *rootGroup() const { return m_root; }
    void setRootGroup(OvMediaGroup *root) { m_root = root; }
    // The folder new programs are saved into: the current one of the page.
    virtual OvMediaGroup *currentFolder() const { return nullptr; }

    // The page's keyboard shortcuts; rows switch "Enter" off while a name is
    // edited.
    OvShortCutHandler *shortcutHandler() const { return m_shortcuts; }

    // Names a program (the given one, else what the current stage shows)
    // and saves it as a program of this library into the target folder:
    // the target itself when it is a folder, else the page's current folder,
    // else the library's first folder, else a new one. Programs get data
    // type 1, sub-programs 2, so their rows can call them.
    void saveProgramAs(QWidget *parent, OvMediaNode *target, OvProgramItem *program);
    // Asks for a folder name and adds the folder through the add-group
    // command.
    void newFolder();

    // What the two dialogs propose and show, for the library of the root.
    static QString nextFolderName(const OvMediaGroup *root);
    static QString newFolderTitle(const OvMediaGroup *root);
    static int dataTypeOfLibrary(const OvMediaGroup *root);

protected:
    OvShortCutHandler *m_shortcuts = nullptr;

private:
    OvMediaGroup *saveTargetFolder(OvMediaNode *target);
    OvMediaGroup *makeDefaultFolder(OvMediaGroup *root);

    QPointer<OvMediaGroup> m_root;
};
