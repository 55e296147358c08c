// What tells the backup from the restore for the two screens that serve both.
#pragma once

#include "forms/desk.h"

namespace selvinor {

// What the folder dialog was told.
struct FolderChoice {
    QString typed; // as typed or picked, to be remembered
    QString path;  // the folder's full path
};

struct Errand {
    QString invitation; // the start message's text
    QString dialogName; // the folder dialog's short name; its texts follow, from top to bottom
    QStringList linesAbove;
    QString boxCaption;
    QStringList linesBelow;
    QString warning;
    const FolderTable* remembered; // where the box keeps its folder
    void (*perform)(Desk& desk, const FolderChoice& folder);
};

extern const Errand backupErrand, restoreErrand;

// Throws for a user who may not restore.
void checkRightToRestore(const GlobalState& state);

} // namespace selvinor
