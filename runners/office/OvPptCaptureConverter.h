#pragma once
// The live presentation (converter kind 3): PowerPoint's own slide show on
// the runner's display, copied into the office frame memory. What this
// build does: it opens the presentation through the office back end, checks
// its slides and fits the output size to their shape; the slide show itself
// (show window, frame copies, the show's commands) is not available yet, and
// the converter says so with ConvertFailed, after which the main program
// shows the presentation's slide pictures instead.
#include "office/OvOfficeConverterBase.h"
#include "office/OvPptCaptureParameter.h"

#include <QSize>

class OvPptCaptureConverter : public OvOfficeConverterBase
{
    Q_OBJECT
public:
    static constexpr int directCaptureMode = 10;

    OvPptCaptureConverter(const QString &document, const OvPptCaptureParameter &parameter, QObject *parent);

    bool convert() override;

    // The largest size of the slides' shape inside `output`; unchanged when
    // a slide side is 0.01 or less.
    static QSize fitSize(const QSize &output, double slideWidth, double slideHeight);
    // The text of Converted: "<slides>X<width>X<height>X<window>X<mode>".
    static QString showDescription(int slides, const QSize &frame, quint64 window, int mode);

    const OvPptCaptureParameter capture;
    QSize frameSize;
};
