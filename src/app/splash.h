// The splash picture: two seconds, or until a key or a click.
#pragma once

namespace selvinor {

class Desk;

void showSplash(Desk& desk);

} // namespace selvinor
