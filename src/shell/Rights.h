#pragma once

#include <QString>

class Session;

// The test of CheckRight without telling the user: for views that show or leave out what the user may
// see. Throws DbError.
bool HasRight(const Session &session, const QString &column);
