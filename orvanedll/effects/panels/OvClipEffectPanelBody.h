#pragma once
// The clip panel: the margin cut off each side of the picture, stored as a
// fraction of its height (top, bottom) or width (left, right), shown in per
// cent or in pixels of the file's size, and whether the kept part is
// stretched over the whole picture. Switching the unit is an edit of its own
// ("mode": 1 per cent, 2 pixels) that shows the same margins in the new unit.
//
// The panel holds the file it last showed by QPointer, so a file that is
// gone switches nothing. A file whose size is not known (0 wide or high)
// shows its margins in per cent, with the pixel unit offered only once the
// size is there: there is no pixel to count a margin in.
#include "effects/panels/OvEffectRowsPanelBody.h"

#include <QPointer>

class QButtonGroup;
class QDoubleSpinBox;
namespace OvUILIB {
class OvToolButton;
}

class OvClipEffectPanelBody : public OvEffectRowsPanelBody
{
    Q_OBJECT
public:
    enum { ClipEffect = 26, PerCent = 1, Pixels = 2 };

    explicit OvClipEffectPanelBody(QWidget *parent = nullptr);

    // Unbound, nothing is shown and the list is not taken.
    void setParams(const QList<RenderEffectParam> &params) override;

    // The unit the list asks for: 1 per cent, any other value pixels.
    int clipMode() const { return m_mode; }
    // Whether the margins show in pixels: the list asks for pixels and the
    // file's size is known.
    bool showsPixels() const;

private slots:
    void onClipModeChange();

private:
    struct Margin
    {
        OvEffectControlRow *row;
        bool vertical;
    };
    void buildStretchRow();
    void buildModeRow();
    OvUILIB::OvToolButton *addUnitButton(QWidget *frame, const char *name, const char *text);
    void addMargin(const OvEffectRowSpec &spec, bool vertical);
    // The file's height for a vertical margin, else its width; 0 when unknown.
    int extentOf(const Margin &margin) const;
    QVariant sliderValue(const Margin &margin) const;
    QVariant spinValue(const Margin &margin) const;
    void applyClipMode();
    void showClipValues(const QList<RenderEffectParam> &params);
    void showUnitButtons(bool stretch);

    QPointer<OvProgramFileItem> m_file;
    int m_mode = PerCent;
    QList<Margin> m_margins;
    QButtonGroup *m_units = nullptr;
    OvUILIB::OvToolButton *m_stretch = nullptr;
    OvUILIB::OvToolButton *m_rate = nullptr;
    OvUILIB::OvToolButton *m_pixel = nullptr;
};
