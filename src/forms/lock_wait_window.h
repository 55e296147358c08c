// The window that shows while the database waits for another workstation, so that the program stays painted
// and the user can stop waiting.
#pragma once

#include "data/sqlite.h"

class QWidget;

namespace selvinor {

// What the connection tells of its waits, for windows over `over`. Until the wait ends nothing else can be
// operated; "Отмена" ends it with the refusal that a time-out gives. The window stays until what the user
// did to set the command off is over, such as the click whose press wrote a box, so that the command which
// that sets off waits in it too.
LockWatch lockWatchOver(QWidget& over);

// How long a wait lasts before its window shows: a brief one passes unseen.
constexpr std::chrono::milliseconds lockPatience{500};

} // namespace selvinor
