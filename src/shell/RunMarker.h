#pragma once

#include <QString>

// Temp/IOCtrl.ctl holds "G" while the program runs and "C" after a normal end, so the next start can
// tell that the previous run was killed or crashed.
namespace RunMarker {

QString path(const QString &tempFolder);
// True when the marker can be read and its first line is "G".
bool previousRunAbnormal(const QString &tempFolder);
bool markRunning(const QString &tempFolder);
bool markEnded(const QString &tempFolder);
QString warningText();

} // namespace RunMarker
