#pragma once
// The serial devices' part of the central-control host command: scripts
// that play hardware on pty pairs run beside the program, and the COM
// device manager, the W2 register, the splicer's stored mode and the black
// output are read back.
#include <QString>

QString runSerialHostCommand(const QString &command, const QString &argument, bool *known);
