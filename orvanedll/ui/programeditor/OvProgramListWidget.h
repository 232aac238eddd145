#pragma once
// The program library panel the host places on its work page: the program
// library and the sub-program library of the media manager, one page each,
// as the media manager announces their groups and items on the bus, with a
// bottom bar to add a folder and to save the stage as a program.
#include <QWidget>

class OvMediaGroup;
class OvMediaItemBase;
class OvMediaNode;
class OvTabContainer;
class QFrame;
namespace OvUILIB {
class OvToolButton;
}

class __attribute__((visibility("default"))) OvProgramListWidget : public QWidget
{
    Q_OBJECT
public:
    // Group types the panel shows: the program (0x100) and sub-program (0x4)
    // libraries.
    static constexpr int groupTypeMask = 0x104;
    enum Message : int {
        WorkModeMessage = 1107,
        ItemCreated = 1601,
        ItemRemoved = 1602,
        GroupCreated = 1606,
        GroupRemoved = 1607,
        NodeTakenOut = 1609,
        NodePutIn = 1610,
        SaveProgramMessage = 1703,
    };
    enum MenuCommand : int { SaveAsPrePlanCommand = 1399, SaveAsMainKvCommand = 1422 };

    explicit OvProgramListWidget(QWidget *parent = nullptr);
    ~OvProgramListWidget() override;

    // After a switch of the work mode the rows of every pre-plan in use show
    // their buttons again; the mode itself is read from the settings.
    static void WorkModeChanged(bool realMode);

    void addGroup(OvMediaGroup *group);
    void addMedia(OvMediaItemBase *item);
    void removeGroup(OvMediaGroup *group);
    void removeMedia(OvMediaItemBase *item);

    OvTabContainer *tabContainer() const { return m_tabs; }
    OvUILIB::OvToolButton *addFolderButton() const { return m_addFolder; }
    OvUILIB::OvToolButton *addProgramButton() const { return m_addProgram; }
    int currentPageIndex() const { return m_currentPage; }

protected:
    void customEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void onAddProgram();
    void handleNode(int id, OvMediaNode *node);
    static bool masked(const OvMediaGroup *group);

    OvTabContainer *m_tabs = nullptr;
    OvUILIB::OvToolButton *m_addFolder = nullptr;
    OvUILIB::OvToolButton *m_addProgram = nullptr;
    int m_currentPage = 0;
};
