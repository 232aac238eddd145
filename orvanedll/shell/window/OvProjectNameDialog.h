#pragma once
// The new-project content: the folder a project is made in and its name,
// under the name of the template chosen on the start page (when there is one).
// Its result is the folder, the name and the main file (the name in the
// folder, with the project suffix ".y4"). A name that is empty or could
// leave the folder (path separators, "..", control characters) is refused
// before OK takes effect; an accepted folder becomes "ProjectPath", where
// the project dialogs start next time.
#include "dialogs/OvDialogContentBase.h"

class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

struct OvProjectNameResult
{
    QString folder;
    QString name;
    QString mainFile;
};

class OvProjectNameDialog : public OvDialogContentBase
{
    Q_OBJECT
public:
    explicit OvProjectNameDialog(QWidget *parent = nullptr);

    QLineEdit *folderEdit() const { return folderLine; }
    QLineEdit *nameEdit() const { return nameLine; }
    // Shows the template the project is made from; empty hides the row.
    void setTemplateName(const QString &name);
    QLabel *templateLabel() const { return templateValue; }

    // param: a QString * with the folder to start in (may be null).
    void setParam(void *param) override;
    // result: an OvProjectNameResult *.
    void getParam(void *result) override;
    bool onOk() override;

    static OvProjectNameResult resultFor(const QString &folder, const QString &name);
    // Empty when the name is acceptable, else the reason.
    static QString nameProblem(const QString &name);

private:
    void browseFolder();

    QFormLayout *form;
    QLabel *templateValue;
    QLineEdit *folderLine;
    QLineEdit *nameLine;
    QPushButton *browseButton;
};
