#pragma once
// The program library panel's page switcher: one page per library root on
// a hidden tab bar, the page of the current tab on show. Groups and items go
// to the page of their library root; a root gets its page when it is
// announced and loses it when it is removed. The switcher is itself the
// stack that shows the page, so a pointer move reaches the rows through one
// widget less.
#include <QStackedWidget>

class OvContainerWidgetBase;
class OvMediaGroup;
class OvMediaNode;
class OvProgramItem;
class OvTabNaviWidget;

class OvTabContainer : public QStackedWidget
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
    QStackedWidget *stack() const { return const_cast<OvTabContainer *>(this); }

signals:
    // The index of the tab whose page is shown (the stack's own current
    // index is always 0: it holds the shown page only).
    void pageShown(int index);

private:
    void showPage(int index);

    OvTabNaviWidget *m_tabNavi = nullptr;
};
