#pragma once
// What the host program tells the library about itself. The host hands one
// object in through provider slot 1 before CreateOrvApp; the library never
// owns it. The operations keep their slot order: the host and the library
// are built separately.
#include <QImage>
#include <QString>

struct IOrvaneRenderTarget;

class IOrvaneHostContext
{
public:
    // Operation 1: the program logo shown in the title bar and the about box.
    virtual QImage programLogo() const = 0;
    // Operation 2: the product name: settings root, local server names,
    // message titles.
    virtual QString productName() const = 0;
    // Operation 3: the splash picture (may be null).
    virtual QImage splashPicture() const = 0;
    // Operation 4: which host runs: "Display" for the display-station
    // program, "Orvane" for the main program. The library keeps it in the
    // setting "ExeName".
    virtual QString exeName() const = 0;
    // Operation 5: the setting "OvFS" for the render target of an output
    // window; the host decides how the target stamps its frames for frame
    // sync between stations.
    virtual void applyFrameSyncStamp(IOrvaneRenderTarget *target, bool on) = 0;

protected:
    ~IOrvaneHostContext() = default;
};
