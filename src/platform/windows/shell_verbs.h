// Asking the Windows shell to act on a file or a link.
#pragma once

#include <QString>

#include <initializer_list>

namespace selvinor {

// What a double click does.
inline constexpr const wchar_t* usualVerb = nullptr;

// Carries out the first of the verbs that works for the target, and fails if none does.
void runShellVerb(const QString& target, std::initializer_list<const wchar_t*> verbs);

// Carries out the verb if the target's program has it and it works; says whether it did. A question of the
// system that the user said no to counts as done.
bool tryShellVerb(const QString& target, const wchar_t* verb);

} // namespace selvinor
