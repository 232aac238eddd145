#pragma once
// The marquee's panel (effect type 28): the lamp band's run length
// "singleLength", width "borderwidth", speed "period", direction "clockwise"
// (true runs anticlockwise) and the lamp colours "colorList", names joined by
// "," and shown as a strip of swatches. The strip is rebuilt only when the
// file or the colour text changes, so a refill with the same colours keeps
// the same swatches. Every edit, adding and clearing colours too, writes only
// while the frame is bound to a file.
#include "effects/panels/OvEffectPanelBody.h"

#include <QPointer>

class OvSlider;
class QButtonGroup;
class QHBoxLayout;
class QPushButton;
class QSpinBox;
namespace OvUILIB {
class OvToolButton;
}

class OvMarqueeEffectBody : public OvEffectPanelBody
{
    Q_OBJECT
public:
    enum { EffectType = 28 };

    static QString swatchStyle(const QColor &colour);

    explicit OvMarqueeEffectBody(QWidget *parent = nullptr);

    void setParams(const QList<RenderEffectParam> &params) override;

    // The swatches, in strip order.
    QList<QPushButton *> swatches() const;

private:
    struct Row
    {
        OvSlider *slider;
        QSpinBox *spin;
    };
    void buildForm();
    Row addIntRow(QBoxLayout *column, const char *const names[5], const QString &text, int minimum, int maximum);
    void buildDirectionRow(QBoxLayout *column);
    void buildColorRow(QBoxLayout *column);
    void connectIntRow(const Row &row, const QString &key);
    void onAddColor();
    void onClearColors();
    void addSwatch(const QColor &colour);
    void rebuildSwatches(const QString &colorList);
    void clearSwatches();
    QString colorListText(const QList<RenderEffectParam> &params) const;
    void rememberStrip(const QString &colorList);

    Row m_length = {};
    Row m_width = {};
    Row m_speed = {};
    OvUILIB::OvToolButton *m_clockwise = nullptr;
    OvUILIB::OvToolButton *m_anticlockwise = nullptr;
    QButtonGroup *m_direction = nullptr;
    QWidget *m_strip = nullptr;
    QHBoxLayout *m_stripLayout = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_clear = nullptr;
    // What the strip was last built for.
    QPointer<QObject> m_stripFile;
    QString m_stripText;
};
