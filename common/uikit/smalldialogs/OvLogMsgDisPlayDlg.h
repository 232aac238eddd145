#pragma once
// The log panel: one coloured line per log record, newest at the bottom,
// filtered by logging category, program module, level and a search text.
// New records arrive as bus message 2301.
#include "dialogs/OvDialogContentBase.h"
#include "smalldialogs/OvLogRecord.h"

#include <QColor>
#include <QStringList>

class OvConfiger;
class OvLogStore;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTextBrowser;

class OvLogMsgDisPlayDlg : public OvDialogContentBase
{
    Q_OBJECT
public:
    // Null arguments take the installed log store and the process settings.
    explicit OvLogMsgDisPlayDlg(QWidget *parent = nullptr, OvLogStore *store = nullptr,
                                OvConfiger *settings = nullptr);
    ~OvLogMsgDisPlayDlg() override;

    void refresh();
    void appendRecord(const OvLogRecordPtr &record);
    bool passesFilter(const OvLogRecord &record) const;

    static QString levelName(int level);
    static QString levelColour(int level);
    static QString moduleShortName(int module);
    static QStringList moduleBoxTexts();
    static QString formatLine(const OvLogRecord &record);
    static QString escapeHtml(const QString &line);
    static QString colourLine(const QString &escapedLine, int level);

    QTextBrowser *textBrowser() const { return browser; }
    QComboBox *categoryBox() const { return categories; }
    QComboBox *moduleBox() const { return modules; }
    QComboBox *levelBox() const { return levels; }
    QLineEdit *searchEdit() const { return search; }
    QPushButton *deleteButton() const { return deleteCurrent; }
    QCheckBox *developerCheck() const { return developer; }

public slots:
    void onOptComboBoxChanaged(int index);
    void onLevelComboBoxChanaged(int index);

protected:
    void customEvent(QEvent *event) override;

private:
    void buildForm();
    void onCategoryChanged(int index);
    void onSearchReturn();
    void onDeleteClicked();
    void onDeveloperClicked(bool checked);

    QTextBrowser *browser = nullptr;
    QComboBox *categories = nullptr;
    QComboBox *modules = nullptr;
    QComboBox *levels = nullptr;
    QLineEdit *search = nullptr;
    QPushButton *deleteCurrent = nullptr;
    QCheckBox *developer = nullptr;

    QStringList knownCategories;
    QString categoryFilter;
    qint32 levelMask = -1;
    qint32 moduleMask = -1;
    QString searchText;
    OvLogStore *store;
    OvConfiger *settings;
};
