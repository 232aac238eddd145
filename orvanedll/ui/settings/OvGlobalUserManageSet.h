#pragma once
// The users page of the settings dialog: who may sign in to the remote-
// control service, with the rights each has. Adding, editing and removing
// change the page's list; Ok returns the whole list once anything changed,
// so the stored list is written at that one moment and always follows the
// page (Cancel leaves it as it was). A typed password is hashed as soon as
// the user dialog returns; a user with rights must have a password.
#include "smalldialogs/st_CloudUserStru.h"

#include <QHash>
#include <QList>
#include <QVariantMap>
#include <QWidget>

class QAbstractButton;
class QTableWidget;
class QTableWidgetItem;

class OvGlobalUserManageSet : public QWidget
{
    Q_OBJECT
public:
    explicit OvGlobalUserManageSet(QWidget *parent = nullptr);

    void loadParam(const QVariantMap &settings, int role, bool isLocal);
    void getParam(QVariantMap &settings);

    void addUser();
    void editUser(int row);
    void removeUser(int row);
    void appendUserRow(const st_CloudUserStru &user);
    // Whether `name` may be given to a user now called `presentName` (empty
    // when adding); warns over `dialogBody` when not.
    bool checkUserName(const QString &name, const QString &presentName, QWidget *dialogBody);
    // Whether a user with `rights` may keep `typed` (empty: the stored one,
    // `storedPassword`); warns over `dialogBody` when not.
    bool checkPassword(const QString &typed, int rights, const QString &storedPassword, QWidget *dialogBody);

    const QList<st_CloudUserStru> &users() const { return m_users; }
    QTableWidget *table() const { return tableWidget; }
    bool isModified() const { return m_modified; }

private:
    void buildForm();
    QWidget *operationsCell(QTableWidgetItem *rowItem);
    int rowOf(QObject *button) const;
    // Runs the user dialog around `user`; false when cancelled.
    bool runUserDialog(const QString &title, st_CloudUserStru &user, const QString &presentName);
    void showRow(int row);

    QVariantMap m_settings;
    int m_role = -1;
    bool m_isLocal = true;
    QList<st_CloudUserStru> m_users;
    QHash<QObject *, QTableWidgetItem *> m_rowButtons;
    bool m_modified = false;

    QAbstractButton *btn_inputAdd = nullptr;
    QTableWidget *tableWidget = nullptr;
};
