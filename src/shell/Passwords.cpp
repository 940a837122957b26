/*
 * Hashes passwords in libsodium's Argon2 string form and checks stored values, accepting both such
 * hashes and the older text form that EncodeText produces.
 */
#include "Passwords.h"

#include "convert/TextCipher.h"

#include <sodium.h>

namespace Passwords {
namespace {

bool ready()
{
    // A function-local static: sodium_init runs once, on first use, and a failure is remembered,
    // so hash then gives an empty string and verify refuses every hash.
    static const bool initialised = sodium_init() >= 0;
    return initialised;
}

bool isHash(const QString &stored)
{
    // The prefix marks the text that crypto_pwhash_str writes; anything else is taken as the old
    // form.
    return stored.startsWith(QLatin1String("$argon2"));
}

} // namespace

QString hash(const QString &password)
{
    if (!ready())
        return {};
    const QByteArray bytes = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), quint64(bytes.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(out);
}

Match verify(const QString &stored, const QString &password)
{
    if (isHash(stored)) {
        if (!ready())
            return Match::No;
        const QByteArray hashBytes = stored.toLatin1();
        const QByteArray bytes = password.toUtf8();
        return crypto_pwhash_str_verify(hashBytes.constData(), bytes.constData(), quint64(bytes.size())) == 0
                   ? Match::Yes
                   : Match::No;
    }
    // An empty stored value matches only an empty password, and then as the old form.
    if (stored.isEmpty() && password.isEmpty())
        return Match::YesOldForm;
    return !stored.isEmpty() && stored == EncodeText(password) ? Match::YesOldForm : Match::No;
}

} // namespace Passwords
