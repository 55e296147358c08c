// The status window: a short message that stands somewhere in the main window and goes by itself.
#pragma once

#include <QWidget>

#include <chrono>
#include <optional>

namespace selvinor {

// In characters of the main window's font. Whatever the numbers, the message stays inside the main window;
// without a place it stands in the upper right corner.
struct StatusPlace {
    int row;
    int column;
};

// Holds up the caller until the message goes: at its timeout, or at a key or a click, which does nothing
// else.
void showStatus(QWidget& over, const QString& text, std::chrono::milliseconds timeout,
                std::optional<StatusPlace> place = {});

// Returns at once. The message stays until the next key or click, the next message or hideStatus().
void showStatusWithoutPause(QWidget& over, const QString& text, std::optional<StatusPlace> place = {});

void hideStatus(QWidget& over);

// "Выберите запись!", the answer of every command that needs a current row and finds none.
void askForRecord(QWidget& over, StatusPlace place = {16, 40});

} // namespace selvinor
