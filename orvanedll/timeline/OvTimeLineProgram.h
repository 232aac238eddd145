#pragma once
// The time-line node of one program on a stage: its layer nodes, its row
// and its ruler. The row reads the program through this node and changes it
// only through the node's edit operations, which run commands or call the
// user-operation facade; the model then follows the commands' messages.
#include <QMap>
#include <QObject>
#include <QPointer>

class OvControlItem;
class OvProgramFileItem;
class OvProgramItem;
class OvProgramLayerItem;
class OvDataPack;
class OvTimeCellItem;
class OvTimeLine;
class OvTimeLineCanvas;
class OvTimeLineLayer;
class OvTimeProgramWidget;

class OvTimeLineProgram : public QObject
{
    Q_OBJECT
public:
    enum Message {
        MsgLayerAdded = 1256,
        MsgLayerDeleted = 1257,
        MsgCurrentFile = 1290,
        MsgCurrentLayer = 1288,
        MsgPlayAction = 1265,
        MsgRenamed = 1503,
        MsgCurrentControl = 1502,
        MsgDurationSet = 1302,
        MsgSaveProgramAs = 1703
    };
    // Play commands 1265 reports that leave the play button as it is.
    enum { PlayCommandOther = 4, PlayCommandOther2 = 5 };
    // The most layers one paste may add below its target index.
    static constexpr int mostLayersAdded = 64;

    OvTimeLineProgram(OvProgramItem *program, OvTimeLineCanvas *canvas);
    ~OvTimeLineProgram() override;

    // A program opened as the stage's main one (not inserted into it).
    static bool isMainProgram(const OvProgramItem *program);

    OvTimeLineCanvas *canvas() const { return m_canvas; }
    OvProgramItem *program() const { return m_program; }
    QMap<OvProgramLayerItem *, OvTimeLineLayer *> layers() const { return m_layers; }
    OvTimeLineLayer *layerNode(const OvProgramLayerItem *layer) const;
    OvTimeProgramWidget *row() const { return m_row; }
    // The file or control node whose cell is current (null for none).
    QObject *currentCellNode() const { return m_currentCell; }

    // --- read-through
    int duration() const;
    bool inputDuration();
    QString name() const;
    qint64 insertOffset() const;
    bool hasLayerName(const QString &name) const;
    bool isMain() const;
    bool isPlaying() const;
    OvTimeLine *timeLine() const { return m_timeLine; }

    // --- edits
    void addLayer(int index);
    bool removeLayer(OvTimeLineLayer *node);
    bool closeProgram();
    bool closeOtherPrograms();
    void swapWith(OvTimeLineProgram *other);
    void play(bool play);
    void stop();
    void saveProgram();
    void saveProgramAs();
    void showCanvas();
    void setCurrentLayer(OvTimeLineLayer *node);
    int layerCount() const;
    // The cell becomes the program manager's current file or instruction
    // (none for null); the row hears of it through the manager's messages.
    void setCurrentCell(OvTimeCellItem *cell);
    // A copied file or instruction pasted into the layer of that index.
    // Layers are added on top while the index is missing, at most
    // mostLayersAdded of them, and never once an addition adds none.
    // The new item's cell, or null when the layer cannot be had or nothing
    // was made.
    OvTimeCellItem *addFile(int layerIndex, const OvDataPack &pack);
    OvTimeCellItem *addControl(int layerIndex, const OvDataPack &pack);

public slots:
    void addLayerDone(OvProgramLayerItem *item);
    void removeLayerDone(OvProgramLayerItem *item);
    void selectLayerDone(OvProgramLayerItem *item);

protected:
    void customEvent(QEvent *event) override;

private:
    void playActionDone(QEvent *event);
    void currentFileDone(OvProgramFileItem *file);
    void currentControlDone(OvControlItem *control);
    void setCurrentCellNode(QObject *node);
    void takeLayers();
    OvTimeLine *rulerOf(OvProgramItem *program);
    OvProgramLayerItem *layerForPaste(int layerIndex);

    OvTimeLineCanvas *m_canvas = nullptr;
    OvProgramItem *m_program = nullptr;
    OvTimeLine *m_timeLine = nullptr;
    QMap<OvProgramLayerItem *, OvTimeLineLayer *> m_layers;
    OvTimeProgramWidget *m_row = nullptr;
    QPointer<QObject> m_currentCell;
};
