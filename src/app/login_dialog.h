// The login at start-up.
#pragma once

namespace selvinor {

class Desk;

// False if the user left without signing in.
bool runLogin(Desk& desk);

} // namespace selvinor
