#pragma once
// The W6 port editor, the body of the framed dialog "W6屏幕管理": the input
// and output ports of the W6 processor's cards on card widgets, the W6
// outputs as rectangles on a canvas of the editor's own stage, and the
// settings of the current port on a two-page stack (0 output, 1 input).
//
// Every control writes into an edited copy of the current port; nothing
// reaches the processor, the card model or the W6 outputs until Apply or Ok
// (getParam) runs the copies as port commands (710) and the moved outputs
// as Modify commands (704). Each command is built from a fresh copy, so
// edits after an Apply stay in the editor's copies until the next Apply,
// and Cancel leaves the model as it was last applied.
#include "displays/OvMonitorEditWidgetW6Ui.h"
#include "dialogs/OvDialogContentBase.h"
#include "media/OvRenderRectOwner.h"

#include <QList>
#include <QMap>
#include <QPair>

#include <memory>

class OvRenderEditWidget;
class OvRenderRectBase;
class OvStageItem;
class W6MonitorItem;
struct st_W6CardInfoStru;
struct st_W6InputPortInfo;
struct st_W6OutputPortInfo;
struct st_W6Port;
namespace OvUILIB {
class OvCardWidget;
}

class OvMonitorEditWidgetW6 : public OvDialogContentBase, public OvRenderRectOwner
{
    Q_OBJECT
public:
    using PortPtr = std::shared_ptr<st_W6Port>;
    using CardPtr = std::shared_ptr<st_W6CardInfoStru>;
    using PortKey = QPair<int, int>;   // card id, port number
    enum PortKind { InputPort = 0, OutputPort = 1 };

    static const QString stageGuid;
    static const QString stageName;
    // Bus message sent after the editor has run port commands.
    static constexpr int portsChangedMessage = 1208;
    // Card ids the card widgets show.
    static constexpr int cardCount = 5;

    OvMonitorEditWidgetW6();
    ~OvMonitorEditWidgetW6() override;

    // 1177 x 610, less on a screen too small for it.
    void getFixedSize(int &width, int &height) override;
    // Runs the edited ports and the moved outputs as commands; the record
    // is not used.
    void getParam(void *) override;
    void onApply() override { getParam(nullptr); }
    bool onOk() override { return true; }

    const Ui::OvMonitorEditWidgetW6 &form() const { return ui; }
    OvRenderEditWidget *canvas() const { return ui.renderWidget_ScreenEffectEdit; }
    OvUILIB::OvCardWidget *cardWidget(int kind, int card) const;
    PortPtr currentPort() const { return m_currentPort; }
    QList<PortPtr> inputEdits() const { return m_inputEdits; }
    QList<PortPtr> outputEdits() const { return m_outputEdits; }
    OvRenderRectBase *portRect(int card, int port) const { return m_portRects.value({card, port}); }
    QList<OvRenderRectBase *> movedRects() const { return m_movedRects; }
    bool portsSent() const { return m_portsSent; }
    bool isLoaded() const { return m_shown; }

public slots:
    void onInputWidgetClicked(int port) { onInputCardClicked(0, port); }
    void onInputWidget1Clicked(int port) { onInputCardClicked(1, port); }
    void onInputWidget2Clicked(int port) { onInputCardClicked(2, port); }
    void onInputWidget3Clicked(int port) { onInputCardClicked(3, port); }
    void onInputWidget4Clicked(int port) { onInputCardClicked(4, port); }
    void onOutputWidgetClicked(int port) { onOutputCardClicked(0, port); }
    void onOutputWidget1Clicked(int port) { onOutputCardClicked(1, port); }
    void onOutputWidget2Clicked(int port) { onOutputCardClicked(2, port); }
    void onOutputWidget3Clicked(int port) { onOutputCardClicked(3, port); }
    void onOutputWidget4Clicked(int port) { onOutputCardClicked(4, port); }

    void displayPortsIndexChanged(int index);
    void siganlModeIndexChanged(int index);
    void onRadioStateChanged(bool j4);
    void hotbackup_cbStateChanged(int state);
    void on_comboBox_hotInPut_activated(int index);
    void edid_cbStateChanged(int state);
    void on_lineEdit_edidWidth_textEdited(const QString &);
    void on_lineEdit_edidHeight_textEdited(const QString &);
    void on_lineEdit_ScreenName_textEdited(const QString &text);
    void on_slider_brightness_valueChanged(int value);
    void on_slider_contrast_valueChanged(int value);
    void setValiRect_cbStateChanged(int state);
    void on_lineEditValidWidth_textEdited(const QString &);
    void on_lineEditValidHeight_textEdited(const QString &);
    void on_lineEditDisplayX_textEdited(const QString &);
    void on_lineEditDisplayY_textEdited(const QString &);
    void on_lineEditDisplayW_textEdited(const QString &);
    void on_lineEditDisplayH_textEdited(const QString &);
    void on_checkBox_enableOutput_stateChanged(int state);
    void on_lineEdit_ScreenName_2_textEdited(const QString &text);
    void on_slider_brightnessOut_valueChanged(int value);
    void backupPort_cbStateChanged(int state);
    void on_comboBox_Resolution_activated(int index);
    void on_lineEdit_Width_textEdited(const QString &);
    void on_lineEdit_Height_textEdited(const QString &);
    void onRenderRectGeometryChanged(OvRenderRectBase *rect);
    void onCurrentRenderRectChanged(OvRenderRectBase *rect);

public:
    // Connected by the constructor: no form object carries its name.
    void on_slider_contrastOut_valueChanged(int value);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void connectControls();
    void setPortPictures();
    void refreshPortStates();
    void fillLists();
    void setupStage();
    void addOutputRect(W6MonitorItem *item);

    static CardPtr inputCardById(int id);
    static CardPtr outputCardById(int id);
    static PortPtr portAt(const CardPtr &card, int position);
    void onInputCardClicked(int card, int port);
    void onOutputCardClicked(int card, int port);
    void selectPortButton(OvUILIB::OvCardWidget *widget, int port);
    void showInputPort(int card, int port);
    void showOutputPort(int card, int port);
    void fillHotBackupInputs(const QString &name, int backupCard, int backupPort);
    void showSingleHotBackupItem();
    void setDisplaySize(int width, int height);

    // The edited copy of the current port for a kind (made on first use),
    // or null when there is no current port or it is of the other kind.
    PortPtr editedPort(int kind);
    PortPtr findEditedPort(int kind, const PortKey &key) const;
    std::shared_ptr<st_W6InputPortInfo> inputCopy();
    std::shared_ptr<st_W6OutputPortInfo> outputCopy();
    bool isCurrentKind(int kind) const;
    // The current input port as the page shows it: its copy when it has one.
    const st_W6InputPortInfo *shownInput() const;
    PortKey keyOfRect(OvRenderRectBase *rect, bool *found) const;
    void rememberMovedRect(OvRenderRectBase *rect);

    void sendPorts(const QList<PortPtr> &copies, int kind);
    void sendMovedOutputs();

    Ui::OvMonitorEditWidgetW6 ui;
    QList<OvUILIB::OvCardWidget *> m_cardWidgets;
    QMap<PortKey, OvRenderRectBase *> m_portRects;
    QList<OvRenderRectBase *> m_movedRects;
    bool m_shown = false;
    QList<PortPtr> m_inputEdits;
    QList<PortPtr> m_outputEdits;
    PortPtr m_currentPort;
    int m_currentKind = InputPort;
    bool m_portsSent = false;
    // Set while a page is filled from a port: the controls' handlers then
    // only update other controls, and write nothing.
    bool m_filling = false;
    OvStageItem *m_stage = nullptr;
};
