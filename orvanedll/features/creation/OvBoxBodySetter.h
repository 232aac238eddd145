#pragma once
// The cabinet test pattern's settings page: a column of settings on the left
// and a live preview of the pattern on the right. It edits a working record
// of its own, written at every change; whoever shows the page reads it with
// boxBodyStru (getParam) on OK or Apply. The page sends no command itself.
//
// The preview is drawn at the preview's own size: the pattern's painter
// works through a scaled painter, so a wall of 15360 pixels costs no
// full-size picture per change.
#include "dialogs/OvDialogContentBase.h"
#include "media/st_BoxBodyMediaStru.h"

#include <QColor>
#include <QGradientStops>

#include <functional>
#include <memory>

class OvGradientCreator;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QPushButton;
class QPainter;
class QSpinBox;
namespace OvUILIB {
class OvToolButton;
}

class OvBoxBodySetter : public OvDialogContentBase
{
    Q_OBJECT
public:
    static constexpr int columnWidth = 305;
    static constexpr int pageHeight = 675;
    static constexpr int previewMargin = 20;
    // The preview's size where the screen has room for it.
    static constexpr int previewWidth = 824;
    static constexpr int previewHeight = 620;
    static constexpr int columnGap = 10;

    // Picks a colour: valid when the operator accepted one. The default runs
    // the toolkit's colour dialog from white.
    using ColourPicker = std::function<QColor()>;

    explicit OvBoxBodySetter(QWidget *parent = nullptr);
    ~OvBoxBodySetter() override;

    void setBoxBodyStru(const st_BoxBodyMediaStru &record);
    const st_BoxBodyMediaStru &boxBodyStru() const { return *m_record; }

    // The dialog's side: an st_BoxBodyMediaStru in and out.
    void getFixedSize(int &width, int &height) override;
    void setParam(void *param) override;
    void getParam(void *result) override;

    void setColourPicker(ColourPicker picker) { m_picker = std::move(picker); }
    QColor pickColor();
    // A swatch of the colour at the end of the colour strip; an invalid
    // colour adds nothing.
    void addBarColor(const QColor &colour);

    // Where a picture of `picture` pixels is drawn in a preview area of
    // `area` pixels: centred, at its own size when it fits inside the
    // margin, else scaled down keeping its aspect ratio.
    static QRect previewRect(const QSize &area, const QSize &picture);
    QRect lastPreviewRect() const { return m_previewRect; }
    // The preview as it is painted, at the preview rectangle's size.
    QImage previewImage(const QSize &area);

    // "QPushButton::enabled{...background:rgb(r,g,b);}" for a colour button.
    static QString colourStyle(const QColor &colour);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    QWidget *buildColumn();
    void addHeader(QLayout *column, const QString &text);
    QSpinBox *addSpin(QHBoxLayout *row, const QString &label, const char *name, int low, int high,
                      qint32 st_BoxBodyMediaStru::*field);
    OvUILIB::OvToolButton *addSwitch(QHBoxLayout *row, const QString &text, const char *name,
                                     bool st_BoxBodyMediaStru::*field);
    OvUILIB::OvToolButton *addColour(QHBoxLayout *row, const QString &label, const char *name,
                                     QColor st_BoxBodyMediaStru::*field);
    QPushButton *addBarButton(QHBoxLayout *row, const QString &text, const char *name);
    void showFillGroup(int mode);
    void setRadiusRange();
    void loadColours();
    void loadColorBar();
    void loadGradient();
    void onAddBarColour();
    void onClearBar();
    void rebuildBrush();
    QLinearGradient currentGradient(const QRect &rect) const;
    void paintSwatch();
    void paintPreview();
    void paintScaled(QPainter &painter, const QRect &rect) const;
    void repaintPreview();

    std::shared_ptr<st_BoxBodyMediaStru> m_record;
    ColourPicker m_picker;
    QRect m_previewRect;
    QWidget *m_settings = nullptr;
    QWidget *m_view = nullptr;
    QWidget *m_colorStrip = nullptr;
    QHBoxLayout *m_stripRow = nullptr;
    QFrame *m_oddEven = nullptr;
    QFrame *m_colorBarGroup = nullptr;
    QFrame *m_gradientGroup = nullptr;
    QComboBox *m_fillMode = nullptr;
    QComboBox *m_serialMode = nullptr;
    QSpinBox *m_radius = nullptr;
    QSpinBox *m_angle = nullptr;
    OvGradientCreator *m_gradient = nullptr;
    QWidget *m_gradientResult = nullptr;
    QList<std::pair<QSpinBox *, qint32 st_BoxBodyMediaStru::*>> m_spins;
    QList<std::pair<OvUILIB::OvToolButton *, bool st_BoxBodyMediaStru::*>> m_switches;
    QList<std::pair<OvUILIB::OvToolButton *, QColor st_BoxBodyMediaStru::*>> m_colours;
};
