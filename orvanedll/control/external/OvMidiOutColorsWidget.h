#pragma once
// The pad colour editor: the operator picks the colour one LED state of a
// MIDI binding lights its pad in, from a grid of 128 numbered swatches per
// palette of the MIDI bindings manager (one tab each). Each swatch is
// labelled with the states of the binding that already use it. The result
// is a colour index (the note-on velocity) and the palette of the tab
// shown; the caller stores it. Arrow keys move the choice as clicks do.
#include "control/external/MidiInvokeConf.h"

#include "dialogs/OvDialogContentBase.h"

#include <QPair>
#include <QRect>
#include <QTimer>

class OvMidiExtrnalControlManager;
class QLabel;
class QScrollArea;
class QTabWidget;

class OvMidiOutColorsWidget : public OvDialogContentBase
{
    Q_OBJECT
public:
    using ColourValue = QPair<qint32, qint32>;  // (colour index, palette id)
    static constexpr int columns = 10;
    static constexpr int rows = 13;
    static constexpr int cellWidth = 60;
    static constexpr int cellHeight = 64;
    static constexpr int gridWidth = 640;
    static constexpr int gridHeight = 852;

    OvMidiOutColorsWidget(const MidiInvokeConf::StatusColours &colours, QWidget *parent = nullptr,
                          OvMidiExtrnalControlManager *manager = nullptr);

    void setColorValue(const ColourValue &value);
    ColourValue colorValue() const { return m_value; }

    // The index of the cell at a point of the grid label; -1 outside the
    // grid's margins.
    static int cellAt(const QPoint &point);
    // The rectangle of a cell 0 to 127; empty for any other index.
    static QRect cellRect(int index);
    // "n" and, when states use (n, palette), "-" and their names.
    QString cellLabel(int index, int palette) const;
    QLabel *grid() const { return label; }
    QTabWidget *tabs() const { return tabWidget; }
    QString toolTipText() const { return m_tipText; }

public slots:
    void on_tabWidget_currentChanged(int position);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    QImage gridPicture(const QStringList &colours, int palette) const;
    void select(int index);
    void hover(const QPoint &point);
    void paintHighlights();
    void scrollToSelection();

    OvMidiExtrnalControlManager *m_manager;
    MidiInvokeConf::StatusColours m_colours;
    ColourValue m_value{-1, 0};
    QRect m_hoverRect;
    QRect m_selectedRect;
    QString m_tipText;
    QTimer m_tipTimer;
    QTabWidget *tabWidget = nullptr;
    QScrollArea *scrollArea = nullptr;
    QLabel *label = nullptr;
};
