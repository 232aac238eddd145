#pragma once
// The word-art settings form: edits a copy of a word-art record through a
// live preview engine. Every control writes straight into the preview
// engine, whose record is the only copy of the edits; `info` hands it back.
// The host shows the form in a framed dialog and applies what `info` returns.
#include "features/wordart/OvRovivizeRoreInfo.h"

#include <QGradientStops>
#include <QWidget>

#include <functional>
#include <memory>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTimer;
class QToolButton;
class OvGradientCreator;
class OvImageViewer;
class QTextLine;

namespace RovivizeRore {
class OvRovivizeRore;
}

class OvRovivizeRoreSetter : public QWidget
{
    Q_OBJECT
public:
    // Asks the user for a colour; false when cancelled. The default runs the
    // colour dialog with alpha.
    using ColourPicker = std::function<bool(QColor &colour)>;
    // Asks for a picture file; empty when cancelled.
    using FilePicker = std::function<QString(QWidget *parent)>;

    explicit OvRovivizeRoreSetter(const RovivizeRore::OvRovivizeRoreInfo &info, QWidget *parent = nullptr);
    ~OvRovivizeRoreSetter() override;

    RovivizeRore::OvRovivizeRoreInfo info() const;
    RovivizeRore::OvRovivizeRore *previewEngine() const { return m_preview.get(); }

    void setColourPicker(ColourPicker picker) { m_pickColour = std::move(picker); }
    void setFilePicker(FilePicker picker) { m_pickFile = std::move(picker); }
    // A texture picture file, brought down to at most maxTextureSide a side;
    // a file that is no picture gives a null picture.
    static constexpr int maxTextureSide = 4096;
    static QImage loadTexture(const QString &file);
    bool isPreviewRunning() const;
    // The five preset texture pictures, drawn once per process.
    static const QVector<QImage> &presetTextures();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *buildBasicPane();
    QWidget *buildFillPane();
    QWidget *buildOutlinePane();
    QWidget *buildShadowPane();
    QWidget *buildAnimationPane();
    QWidget *buildContentPane();
    QWidget *buildPreviewPane();
    QWidget *header(const QString &title, QWidget *lead = nullptr);
    QPushButton *colourButton(const QString &name, const QColor &colour);
    void setButtonColour(QPushButton *button, const QColor &colour);
    void connectColourButton(QPushButton *button, std::function<void(const QColor &)> changed);
    void loadFillFromRecord();

    void editFont(const std::function<void(QFont &)> &change);
    void editRecord(const std::function<void(RovivizeRore::OvRovivizeRoreInfo &)> &change);
    void editShadow(const std::function<void(RovivizeRore::OvRovivizeRoreInfo &)> &change);
    void onTransitionChosen(int index);
    void onFillTypeToggled(QAbstractButton *button, bool checked);
    void applyFillColour(const QColor &colour);
    void applyFillTexture(const QImage &image);
    void applyGradient();
    QLinearGradient currentGradient(const QRect &rect) const;
    void showHints(const QTextLine &line);
    void previewTick();
    void chooseTextureFile();

    std::unique_ptr<RovivizeRore::OvRovivizeRore> m_preview;
    ColourPicker m_pickColour;
    FilePicker m_pickFile;
    QButtonGroup *m_alignGroup = nullptr;
    QButtonGroup *m_fillGroup = nullptr;
    QButtonGroup *m_presetGroup = nullptr;
    QButtonGroup *m_textureGroup = nullptr;
    QMap<QAbstractButton *, QWidget *> m_fillPanes;
    QWidget *m_purePane = nullptr;
    QWidget *m_imagePane = nullptr;
    QPushButton *m_selfPure = nullptr;
    QToolButton *m_selfImage = nullptr;
    OvGradientCreator *m_gradientLine = nullptr;
    QSpinBox *m_gradientAngle = nullptr;
    QLabel *m_gradientResult = nullptr;
    QComboBox *m_transitions = nullptr;
    QWidget *m_animationSet = nullptr;
    QWidget *m_scrollSet = nullptr;
    QLabel *m_widthHint = nullptr;
    QLabel *m_pageHint = nullptr;
    OvImageViewer *m_viewer = nullptr;
    QTimer *m_previewTimer = nullptr;
    QSize m_seenSize;
};
