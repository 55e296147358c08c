/*
 * Checks a typed password against the user's row and keeps the login log. signIn() finds the user
 * and lets matches() compare either with an Argon2id digest or with clear text; a clear password
 * that matched is replaced by its digest. Only then is the login logged and the global state
 * filled, so a failure on the way leaves the state as it was.
 */
#include "data/users.h"

#include "core/text.h"

#include <QRegularExpression>

#include <sodium.h>

namespace selvinor {
namespace {

void startSodium()
{
    // Gives 1 when the library is already initialised, so calling this before each use costs
    // nothing.
    if (sodium_init() < 0)
        throw Failure("Не удалось обработать пароль: недоступен системный источник случайных чисел.");
}

// A digest names its own cost, and one that came with a restore could ask for any amount of memory and time.
bool isAffordable(const QString& stored)
{
    // The cost m is in KiB: 65536 times 1024 is 64 MiB, within the limit. Nine digits at most keep
    // the product from overflowing.
    static const QRegularExpression cost(R"(^\$argon2id\$v=\d+\$m=(\d{1,9}),t=(\d{1,9}),p=1\$)");
    const auto named = cost.match(stored);
    return named.hasMatch() && named.captured(1).toULongLong() * 1024 <= crypto_pwhash_MEMLIMIT_MODERATE &&
           named.captured(2).toULongLong() <= crypto_pwhash_OPSLIMIT_SENSITIVE;
}

bool matches(const QString& field, const QString& password)
{
    // The prefix alone decides. A damaged digest is therefore refused below and not compared as
    // clear text.
    if (!isStoredPasswordForm(field))
        return field.trimmed() == password.trimmed();
    startSodium();
    const QByteArray typed = password.trimmed().toUtf8();
    return isAffordable(field) &&
           crypto_pwhash_str_verify(field.toUtf8().constData(), typed.constData(), typed.size()) == 0;
}

void log(Database& database, const QString& usid, const QString& inout)
{
    database.append(
        syslog, {{syslog.dtime, QDateTime::currentDateTime()}, {syslog.usr, usid}, {syslog.inout, inout}});
}

} // namespace

QString storedPasswordForm(const QString& password)
{
    startSodium();
    const QByteArray typed = password.trimmed().toUtf8();
    char stored[crypto_pwhash_STRBYTES];
    // Each call takes a new random salt, so two digests of one password differ and can be compared
    // only through matches().
    if (crypto_pwhash_str(stored, typed.constData(), typed.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw Failure("Не удалось обработать пароль: не хватает памяти.");
    return stored;
}

bool isStoredPasswordForm(const QString& field)
{
    return field.startsWith(crypto_pwhash_argon2id_STRPREFIX);
}

std::optional<Row> findUser(Database& database, const QString& name)
{
    for (const Row& user : database.read(login)) {
        if (equalIgnoringCase(user[login.userid], name))
            return user;
    }
    return std::nullopt;
}

bool signIn(Database& database, GlobalState& state, const QString& name, const QString& password)
{
    const std::optional<Row> user = findUser(database, name);
    if (!user || !matches((*user)[login.password], password))
        return false;
    if (!isStoredPasswordForm((*user)[login.password]))
        database.record(login, user->number()).write({{login.password, storedPasswordForm(password)}});

    const QString usid = name.trimmed().toUpper();
    log(database, usid, "вход");
    state.usid = usid;
    state.lev = (*user)[login.level].trimmed();
    return true;
}

void logExit(Database& database, const GlobalState& state)
{
    log(database, state.usid, "выход");
}

} // namespace selvinor
