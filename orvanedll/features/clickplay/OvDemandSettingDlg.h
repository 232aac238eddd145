#pragma once
// The touch settings dialog of the click-to-play page: the manager
// password, the background, the margins, the cover stay time, the grid and,
// cell by cell, its media files with their covers. It edits one record in
// memory, saves it on request, and exports and imports it as an ".ovdt"
// file. A password typed here is kept only as its hash.
#include "features/clickplay/OvDemandData.h"

#include "dialogs/OvDialogContentBase.h"

#include <functional>

class OvDemandDataHandleButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class OvDemandSettingDlg : public OvDialogContentBase
{
    Q_OBJECT
public:
    explicit OvDemandSettingDlg(QWidget *parent = nullptr);

    static OvDemandData loadConfig();
    void saveConfig(OvDemandData data);

    void Update();
    void UpdateDataLayout(OvDemandData &data);
    void UpdateDataMediaFile(OvDemandFiles &cell);

    // Export and import with a path chosen already; both report in the
    // dialog's message boxes.
    void exportTo(const QString &path);
    void importFrom(const QString &path);

    const OvDemandData &record() const { return m_data; }
    bool isSaved() const { return m_saved; }
    QString currentCellKey() const { return m_currentKey; }
    // The add and edit forms run through this, so tests can answer them.
    using FormRunner = std::function<bool(class OvDemandAddFileFrm *form, const QString &title)>;
    static void useFormRunner(FormRunner runner);
    // The message boxes likewise: the kind, the title and the text; the
    // answer is true for Yes (or OK).
    enum class Box { Error, Information, Question };
    using BoxRunner = std::function<bool(QWidget *parent, Box kind, const QString &title, const QString &text)>;
    static void useBoxRunner(BoxRunner runner);

    QLineEdit *edtMgrPwd;
    QLineEdit *edtBgImg;
    QPushButton *btnSelectBgImg;
    OvDemandDataHandleButton *frmBtnTop;
    OvDemandDataHandleButton *frmBtnBottom;
    OvDemandDataHandleButton *frmBtnLeft;
    OvDemandDataHandleButton *frmBtnRight;
    OvDemandDataHandleButton *frmBtnStayTime;
    OvDemandDataHandleButton *frmBtnRow;
    OvDemandDataHandleButton *frmBtnCol;
    QTableWidget *tblLayout;
    QTableWidget *tblFiles;
    QLabel *lblPositionInfo;
    QPushButton *btnToUp;
    QPushButton *btnToDown;
    QPushButton *btnAddFile;
    QPushButton *btnExport;
    QPushButton *btnImport;
    QPushButton *btnSave;
    QPushButton *btnSaveExit;
    QPushButton *btnExit;

public slots:
    void OnModifyFile(int row);
    void OnDeleteFile(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    void initCtlMgrPwd();
    void initCtlBgImg();
    void initCtlMargin();
    void initCtlStayTime();
    void initCtlMediaLayout();
    void initCtlMediaFile();
    void initCtlImportExport();
    void initCtlHandle();
    void resizeLayout();
    void selectCell(int row, int col, int previousRow, int previousCol);
    void addFile();
    void moveFile(int by);
    void selectFileRow(int row);
    void refreshCover(const QString &path, const QImage &image);
    void endDialog(bool accepted);
    OvDemandFiles *currentCell();
    // Runs the form; the paths it holds at the end go to the file.
    bool runForm(OvDemandAddFileFrm *form, const QString &title, QMargins margins, OvDemandFileItem *file);
    bool box(Box kind, const QString &title, const QString &text);

    OvDemandData m_data;
    bool m_saved = false;
    QString m_currentKey;
};
