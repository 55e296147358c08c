// Asking the Windows shell to act on a file or a link.
#pragma once

#include <QString>

#include <initializer_list>

namespace selvinor {

// What a double click does.
inline constexpr const wchar_t* usualVerb = nullptr;

// Carries out the first of the verbs that works for the target, and fails if none does.
void runShellVerb(const QString& target, std::initializer_list<const wchar_t*> verbs);

} // namespace selvinor
