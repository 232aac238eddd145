#pragma once
// The setting panel of the work page: a stack of the property pages. Page 1
// is the pre-plan page, page 0 the page of a file placed in a program, page
// 2 the page of a W6 input source. The panel brings the
// pre-plan page forward for a selected live pre-plan (1275) or a changed one
// (1708; one in a hidden group, or in none, also lets go of the selected
// program file), for a file the program editor selects
// (1004) the W6 page when the file is on a W6 program, else the program-file
// page, and any page a page asks for (1292); page 0 again when the project
// closes (1160). A second tab, "更新", holds the file-transfer page. While
// the program editor or a black screen forbids editing (1286, 2110) the tab
// pages are disabled, except in pre-edit mode ("RealMode" off), which a work
// mode change (1107) also re-enables.
#include <QWidget>

class OvPrePlanInfoPage;
class OvProgramFileArgPage;
class OvFileTransferPage;
class QStackedWidget;
class QTabWidget;

class OvProgFileQuickSettingDlg : public QWidget
{
    Q_OBJECT
public:
    enum Page { ProgramFilePage = 0, PrePlanPage = 1, W6InputPage = 2 };
    enum Message {
        CurrentFileChanged = 1004,
        WorkModeChanged = 1107,
        ProjectClosed = 1160,
        ItemSelected = 1275,
        EditForbidden = 1286,
        ShowPage = 1292,
        PrePlanChanged = 1708,
        BlackSwitchEnded = 2110
    };
    enum Tab { SettingTab = 0, UpdateTab = 1 };

    explicit OvProgFileQuickSettingDlg(QWidget *parent = nullptr);
    ~OvProgFileQuickSettingDlg() override;

    int currentPage() const;
    QWidget *page(int index) const;
    OvPrePlanInfoPage *prePlanPage() const { return m_prePlanPage; }
    OvProgramFileArgPage *programFilePage() const { return m_programFilePage; }
    QTabWidget *tabs() const { return m_tabs; }
    OvFileTransferPage *transferPage() const { return m_transferPage; }

protected:
    void customEvent(QEvent *event) override;

private:
    void showPage(int index);
    void setTabPagesEnabled(bool enabled);
    void onEditForbidden(bool forbidden);
    void buildTabs();

    QTabWidget *m_tabs = nullptr;
    QStackedWidget *m_pages = nullptr;
    OvFileTransferPage *m_transferPage = nullptr;
    OvPrePlanInfoPage *m_prePlanPage = nullptr;
    OvProgramFileArgPage *m_programFilePage = nullptr;
};
