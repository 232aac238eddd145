#pragma once
// The settings dialog body of the display station: the program page and the
// audio page, listed on the left. The host frames it, runs it and applies
// the map getParam fills; Ok is refused while the station's name is empty.
// While it shows, Alt+9 turns "OutputTop" over (stored and announced at
// once). showModal is the whole road, which the display host reaches through
// the exported OvShowDisplaySettings.
#include "dialogs/OvDialogContentBase.h"

#include <QPointer>
#include <QVariantMap>

class OvDisplayProgramSet;
class OvGlobalAudioSet;
class OvShortCutHandler;
class QListWidget;
class QStackedWidget;

class Q_DECL_EXPORT OvDisplaySettingDlg : public OvDialogContentBase
{
    Q_OBJECT
public:
    enum E_DisPlay_PAGE { ProgramPage = 0, AudioPage = 1 };

    explicit OvDisplaySettingDlg(QWidget *parent = nullptr);
    ~OvDisplaySettingDlg() override;

    void bindSetting();
    void getParam(void *result) override;
    bool onOk() override;
    void setCurPage(E_DisPlay_PAGE page);
    void toggleOutputTop();

    QListWidget *pageList() const { return listWidget; }
    QStackedWidget *pageStack() const { return stackedWidget; }

    // Frames and runs the dialog on `page`; Ok applies the changes through
    // the system-setting command. Whether the operator pressed Ok.
    static bool showModal(QWidget *parent, E_DisPlay_PAGE page = ProgramPage);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void registerShortcuts();

    QListWidget *listWidget = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    OvDisplayProgramSet *m_program = nullptr;
    OvGlobalAudioSet *m_audio = nullptr;
    QVariantMap m_settings;
    QPointer<OvShortCutHandler> m_shortcuts;
};
