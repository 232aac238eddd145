#pragma once
// "关于产品": the about picture, the version, the folder of the log files
// (selectable, to copy), the maker and legal notice, an OK button and a button
// that starts the online update check.
#include "dialogs/OvDialogContentBase.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace OvUILIB { class OvToolButton; }

class OvAboutDialog : public OvDialogContentBase
{
    Q_OBJECT
public:
    explicit OvAboutDialog(QWidget *parent = nullptr);
    ~OvAboutDialog() override;

    QPushButton *updateButton() const { return checkButton; }
    OvUILIB::OvToolButton *okButton() const { return confirm; }
    QLabel *pictureLabel() const { return picture; }
    QLabel *versionLabel() const { return version; }
    QLineEdit *logPathField() const { return logPath; }

public slots:
    void ok();
    void update();

protected:
    void customEvent(QEvent *event) override;

private:
    void fitVersionRow(QLabel *versionTitle);

    QLabel *picture;
    QLabel *version;
    QLineEdit *logPath;
    QPushButton *checkButton;
    OvUILIB::OvToolButton *confirm;
};
