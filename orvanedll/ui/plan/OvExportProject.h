#pragma once
// The body of the project-pack dialog: packs the open project into a new
// folder with copies of its used (or all) media, so that the folder opens on
// another machine. It edits the project pack it is given (left-out items
// removed, media paths pointed at the copies); the opener writes the edited
// pack into projectFolder() after Ok. The copy runs on a worker with a
// progress bar and can be cancelled; a state machine drives the steps
// (set-up, copying, done, ended).
#include "dialogs/OvDialogContentBase.h"
#include "statemachine/StateMachine.h"

#include "datapack/OvDataPack.h"

#include <QString>

#include <functional>
#include <memory>

class OvExportProjectCopier;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTimer;

namespace OvExportProjectSpace__ {
OV_DECLARE_EVENT(OkEvent)
OV_DECLARE_EVENT(CancelEvent)
OV_DECLARE_EVENT(CopyDoneEvent)
} // namespace OvExportProjectSpace__

class OvExportProject : public OvDialogContentBase, public StateMachine
{
    Q_OBJECT
public:
    // Free bytes of the volume that holds a folder; -1 when the system
    // cannot tell.
    using FreeSpaceProbe = std::function<qint64(const QString &folder)>;
    static constexpr qint64 spareBytes = 104857600;

    explicit OvExportProject(const OvDataPack &project = OvDataPack::nullHandle(), QWidget *parent = nullptr);
    ~OvExportProject() override;

    // setParam(OvDataPack *): the project pack; getParam(QString *): the
    // project folder.
    void setParam(void *param) override;
    void getParam(void *result) override;
    bool onOk() override;
    void onCancel() override;

    QString projectFolder() const;
    // The texts of the progress label (the end message once copied).
    QString progressText() const;

    // Tests put in a probe of their own; null restores the system's.
    static void setFreeSpaceProbe(const FreeSpaceProbe &probe);

private:
    void buildForm();
    void buildStates();
    void enterSetUp();
    void enterCopying();
    void leaveCopying();
    bool prepare();
    bool refuse(const QString &text);
    void startCopy();
    void onCopyEnded();
    void showProgress();
    void chooseFolder();
    void stopCopy();

    QFrame *setPane = nullptr;
    QFrame *loadPane = nullptr;
    QLineEdit *nameEdit = nullptr;
    QLineEdit *folderEdit = nullptr;
    QComboBox *mediaChoice = nullptr;
    QProgressBar *progressBar = nullptr;
    QLabel *progressLabel = nullptr;
    QTimer *progressTimer = nullptr;

    OvDataPack projectPack;
    std::shared_ptr<OvExportProjectCopier> copier;
    QStringList skipped;
    // The project folder this export made; only it is deleted on Cancel.
    QString createdFolder;
    bool copyComplete = false;

    std::function<StatePtr()> makeSetUp;
    std::function<StatePtr()> makeCopying;
    std::function<StatePtr()> makeDone;
};
