// The user list, with its password dialog. A restricted user can set their own password and nothing else.
#pragma once

namespace selvinor {

class Desk;

void showUserList(Desk& desk);

} // namespace selvinor
