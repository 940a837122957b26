#pragma once

#include <QString>

// Several processes (the window, a scheduled pdks-cli run, a backup) must be able to open one embedded
// database at once. The engine reads ServerMode only from the firebird.conf of its root, so unless the
// FIREBIRD variable already names a root, the program prepares a private root in SuperClassic mode from
// the system's Firebird files (real copies: the character-set module resolves its paths through links)
// and points FIREBIRD at it before the first connection. Returns the root in use (empty if none found).
QString prepareEmbeddedEngine();

// Without TZ, the C library checks /etc/localtime again on every local-time conversion, and the Qt driver
// makes one for every date it reads or binds. Naming the same zone file in TZ once, before any other thread
// starts, makes the library read it once. Keeps a TZ that is already set.
void settleLocalTimeZone();
