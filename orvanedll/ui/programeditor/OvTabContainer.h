#pragma once
// The program library panel's page switcher: one page per library root on
// a hidden tab bar, the page of the current tab on show. Groups and items go
// to the page of their library root; a root gets its page when it is
// announced and loses it when it is removed.
#include <QWidget>

class OvContainerWidgetBase;
class OvMediaGroup;
class OvMediaNode;
class OvProgramItem;
class OvTabNaviWidget;
class QStackedWidget;

class OvTabContainer : public QWidget
{
    Q_OBJECT
public:
    explicit OvTabContainer(QWidget *parent = nullptr);
    ~OvTabContainer() override;

    void addGroup(OvMediaGroup *group);
    void addMedia(OvMediaNode *node);
    void removeGroup(OvMediaGroup *group);
    void removeMedia(OvMediaNode *node);
    void saveProgramToCurrentPage(OvProgramItem *program);
    void newFolderInCurrentPage();
    void clear();

    OvContainerWidgetBase *pageOfRoot(OvMediaNode *node) const;
    OvContainerWidgetBase *currentPage() const;
    OvTabNaviWidget *tabNavi() const { return m_tabNavi; }
    QStackedWidget *stack() const { return m_stack; }

signals:
    void currentChanged(int index);

private:
    void showPage(int index);

    OvTabNaviWidget *m_tabNavi = nullptr;
    QStackedWidget *m_stack = nullptr;
};
