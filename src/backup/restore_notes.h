// What a restore that went through tells the user at its end, on the screen and in a file to keep.
#pragma once

#include "data/transfer/reload.h"

namespace selvinor {

struct RestoreNotes {
    ReloadNotes notes;
    QString file;        // where they were written, if there were any
    QString fileFailure; // why they could not be
};

// Lies in the data folder, and each restore with notes writes it anew.
QString restoreNotesFile(const QString& dataFolder);

// Writes the notes, if there are any. A failure to write is kept in the result, since the restore is done.
RestoreNotes keepNotes(ReloadNotes notes, const QString& dataFolder, const QString& sourceFolder);

// Empty if there is nothing to tell.
QString messageOf(const RestoreNotes& notes);

} // namespace selvinor
