#pragma once

#include <QString>

// Several processes (the window, a scheduled pdks-cli run, a backup) must be able to open one embedded
// database at once. The engine reads ServerMode only from the firebird.conf of its root, so unless the
// FIREBIRD variable already names a root, the program prepares a private root in SuperClassic mode from
// the system's Firebird files (real copies: the character-set module resolves its paths through links)
// and points FIREBIRD at it before the first connection. Returns the root in use (empty if none found).
QString prepareEmbeddedEngine();
