#pragma once
// The automatic testing dialog: at a fixed interval it draws one of the
// ticked operations and runs it against the running program, writing every
// step into its log. It runs only on a test project, after a confirmation,
// and remembers the folder and the ticked operations in "autoTest.ini".
#include "features/diagnostics/OvAutoTestHost.h"
#include "features/diagnostics/OvAutoTestLogView.h"
#include "features/diagnostics/OvAutoTestOperations.h"
#include "features/diagnostics/OvAutoTestProjectGuard.h"
#include "features/diagnostics/OvAutomaticTestingForm.h"
#include "dialogs/OvDialogContentBase.h"

#include <QMap>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;

class OvAutomaticTestingDlg : public OvDialogContentBase, public OvAutoTestHost
{
    Q_OBJECT
public:
    // The boxes the dialog asks with; tests put in their own answers.
    struct Prompts
    {
        std::function<void(QWidget *parent, const QString &title, const QString &text)> inform;
        std::function<bool(QWidget *parent, const QString &text)> confirm;
    };
    static Prompts standardPrompts();

    // settingsFile: "autoTest.ini" of the application-data folder when empty.
    explicit OvAutomaticTestingDlg(std::unique_ptr<OvAutoTestTarget> target, QWidget *parent = nullptr,
                                   const QString &settingsFile = QString());
    ~OvAutomaticTestingDlg() override;

    void setPrompts(Prompts prompts);

    // OvAutoTestHost
    void appendLog(const QString &text) override;
    void appendLog(const QString &head, const QString &tail) override;
    QString mediaFolder() const override;
    int interval() const override { return m_interval; }
    bool toolsTicked() const override;
    OvAutoTestTarget &target() const override { return *m_target; }
    OvAutoTestProjectGuard &projectGuard() const override { return m_guard; }

    static int randomIndex(int n);
    bool setMediaPath(const QString &folder);

    bool isRunning() const { return m_running; }
    qint64 tickCount() const { return m_tickCount; }
    // The operation check boxes in registration order.
    const std::vector<QCheckBox *> &checkBoxes() const { return m_checkBoxes; }
    QCheckBox *checkBox(const QString &objectName) const;
    const Ui::OvAutomaticTestingDlg &form() const { return m_form; }
    QString settingsFile() const { return m_settingsFile; }
    // The log view takes its lines in batches (a few times a second): this
    // shows those that wait now.
    void flushLog();

signals:
    // Every log line as it is written, with its time stamp.
    void logged(const QString &line);

public slots:
    void slotTimeOut();
    void on_btnStart_clicked();
    void on_btnStop_clicked();
    void on_timeSet_valueChanged(int value);
    void clearLog();

private:
    static QString frameLine(const qint64 *numbers);
    void writeLine(OvAutoTestLogView::Line line);
    void styleButtons();
    void applyRunState();
    void registerOperations();
    void wireGroups();
    void selectAll(bool on);
    void chooseFolder();
    void loadSettings();
    void saveSettings();
    bool mediaFolderUsable();
    bool confirmTestProject();
    bool onTestProject() const;

    Ui::OvAutomaticTestingDlg m_form;
    std::unique_ptr<OvAutoTestTarget> m_target;
    mutable OvAutoTestProjectGuard m_guard;
    OvAutoTestOperations m_operations;
    Prompts m_prompts;
    QString m_settingsFile;
    int m_interval = 1000;
    qint64 m_tickCount = 0;
    QTimer *m_timer = nullptr;
    OvAutoTestLogView *m_log = nullptr;
    QCheckBox *m_toolsBox = nullptr;   // the option of placing the tools group's media
    bool m_running = false;
    // The operation of each check box, by its position.
    std::vector<OvAutoTestOperations::Operation> m_operationsByPosition;
    std::vector<QCheckBox *> m_checkBoxes;
    std::vector<int> m_ticked;
};
