// The host program: Orvane (main program) or OrvaneDisplay (display
// station), chosen when it is built.
#include "OvHostSession.h"

#include "shell/OvBuildIdentity.h"

int main(int argc, char **argv)
{
    OvHostOptions options;
    options.exeName = QStringLiteral(OV_HOST_VARIANT);
    options.token = OvBuildIdentity::token;
    OvHostSession session(options);
    return session.run(argc, argv);
}
