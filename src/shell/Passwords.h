#pragma once

#include <QString>

// Stored passwords are Argon2id hashes. Rows written before hashing hold the reversible text form;
// such a password still logs in, and the caller then replaces it by a hash.
namespace Passwords {

QString hash(const QString &password);

enum class Match { No, Yes, YesOldForm };
Match verify(const QString &stored, const QString &password);

} // namespace Passwords
