#pragma once
// The password cell of one row of the device selection table: the stored
// access password of the connection, masked and locked; the edit button
// unlocks it, and leaving the field saves a changed password.
#include <QFrame>

class OvConnectionPasswords;
class QLineEdit;
class QPushButton;

class OvDeviceSelectionWidget_Password : public QFrame
{
    Q_OBJECT
public:
    // A null store takes the installed one.
    OvDeviceSelectionWidget_Password(int rowIndex, const QString &passwordKey, QWidget *parent = nullptr,
                                     OvConnectionPasswords *store = nullptr);

    void setLocked(bool locked);
    void setPasswordVisible(bool visible);

    QLineEdit *lineEdit() const { return edit; }
    QPushButton *editButton() const { return button; }

signals:
    void sigClicked(int rowIndex);
    void sigEditFinished(const QString &passwordKey);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString storedPassword() const;

    QLineEdit *edit;
    QPushButton *button;
    QString passwordKey;
    qint32 rowIndex;
    OvConnectionPasswords *store;
};
