#pragma once
// One audio level bar: a gradient from blue at the bottom to teal at the top
// of the level.
#include <QWidget>

class OvGradientColorBar : public QWidget
{
    Q_OBJECT
public:
    explicit OvGradientColorBar(QWidget *parent = nullptr);

    void setupLevelBar();
    void setLevel(float level);
    int levelPixels() const { return levelHeight; }
    int barMode() const { return mode; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int barWidth = 0;
    int levelHeight = 0;
    int mode = 0;  // 2: level bar
};
