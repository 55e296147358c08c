// Users, their passwords, and the log of logins and exits.
#pragma once

#include "data/database.h"

namespace selvinor {

// A salted Argon2id digest of the password without its outer blanks.
QString storedPasswordForm(const QString& password);

// Anything else, the empty text too, is a password in clear, as earlier versions kept them.
bool isStoredPasswordForm(const QString& field);

// The first user of that name, case and outer blanks aside.
std::optional<Row> findUser(Database& database, const QString& name);

// On success sets usid and lev, logs the login and puts a password in clear into the stored form.
bool signIn(Database& database, GlobalState& state, const QString& name, const QString& password);

void logExit(Database& database, const GlobalState& state);

} // namespace selvinor
