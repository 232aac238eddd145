#pragma once
// A colour panel whose colour also has a red, a green and a blue row, each a
// slider and a spin box of 0 to 255 writing its key as value / 255. The two
// controls of a row do not set each other; they agree again when the
// effect's new list comes back. A colour control step emits paramChanged
// once: the swatch and the colour text then follow the sliders with the
// text's signals blocked, so the text does not apply the colour a second time.
#include "effects/panels/OvColorEffectPanelBody.h"

#include <QList>

class OvSlider;
class QSpinBox;

class OvRgbEffectPanelBody : public OvColorEffectPanelBody
{
    Q_OBJECT
public:
    enum Channel { Red, Green, Blue };

    // value x 255 in single precision, to the nearest integer, halves away
    // from zero.
    static int componentOf(float value);

protected:
    explicit OvRgbEffectPanelBody(QWidget *parent = nullptr);

    void addChannelRow(Channel channel, QBoxLayout *column, const char *const names[5], const QString &text,
                       const char *key);
    // Connects the slider, then the spin box of the channel to its handler.
    void connectChannel(Channel channel);
    // Swatch and colour text from the three sliders (not the spin boxes).
    void refreshColorSwatch();
    // The sliders, then the spin boxes, to the colour's components.
    void setChannels(const QColor &colour);
    // The six colour controls, for blocking.
    QList<QObject *> channelControls() const;
    QColor slidersColor() const;

    void showAndWrite(const QColor &colour, bool alphaGiven) override;
    // Further controls that take part in showing a colour, and their part.
    virtual QList<QObject *> alphaControls() const { return {}; }
    virtual void showAndWriteAlpha(const QColor &, bool) {}

    OvSlider *m_sliders[3] = {};
    QSpinBox *m_spins[3] = {};
    QString m_keys[3];

private:
    void onChannelChanged(Channel channel, int value);
};
