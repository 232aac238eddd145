#pragma once
// The new-project content: the name of the new project (at most 32
// characters, none of \ / : * ? " < > |, proposed as
// "工程-yyyy-MM-dd-hh-mm-ss") and the folder it is stored in (the per-user
// "ProjectPath" when set, else the desktop, shown with native separators),
// under the name of the template chosen on the start page (when there is
// one). Its result is st_ProjectNameStru: the folder as shown, the file name
// (the trimmed name, "ovprogram" when blank, with the suffix ".y4") and the
// full path joined with QDir. A blank name or folder, or a name that could
// leave the folder (".."), is refused before OK takes effect. A folder picked
// with "选择路径" becomes "ProjectPath", and so does the folder OK accepts.
#include "dialogs/OvDialogContentBase.h"

class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

struct st_ProjectNameStru
{
    QString folder;
    QString fileName;
    QString filePath;
};

class OvProjectNameDialog : public OvDialogContentBase
{
    Q_OBJECT
public:
    static constexpr int mostNameCharacters = 32;
    static const QString forbiddenCharacters;

    explicit OvProjectNameDialog(QWidget *parent = nullptr);

    QLineEdit *folderEdit() const { return folderLine; }
    QLineEdit *nameEdit() const { return nameLine; }
    QPushButton *selectPathButton() const { return browseButton; }
    // Shows the template the project is made from; empty hides the row.
    void setTemplateName(const QString &name);
    QLabel *templateLabel() const { return templateValue; }

    // "工程-" with the date and time of `now`.
    static QString defaultName(const QDateTime &now);
    // The per-user "ProjectPath", else the desktop folder, with native
    // separators.
    static QString startFolder();

    // param: a QString * with the folder to start in (may be null).
    void setParam(void *param) override;
    // result: an st_ProjectNameStru *.
    void getParam(void *result) override;
    bool onOk() override;

    // A name already ending in ".y4" keeps its suffix; a refused name gives
    // an empty filePath.
    static st_ProjectNameStru resultFor(const QString &folder, const QString &name);
    // Empty when the name is acceptable, else the reason.
    static QString nameProblem(const QString &name);

public Q_SLOTS:
    void openPath();

private:
    void showFolder(const QString &folder);

    QFormLayout *form;
    QLabel *templateValue;
    QLineEdit *folderLine;
    QLineEdit *nameLine;
    QPushButton *browseButton;
};
