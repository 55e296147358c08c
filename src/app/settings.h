// The settings record: loading it, the settings dialog and the first-start information.
#pragma once

#include "forms/desk.h"

class QCheckBox;

namespace selvinor {

void loadSettings(const Row& settings, GlobalState& state);

void showSettings(Desk& desk, const Command& onOfficeChanged);
void showFirstStartInformation(Desk& desk);

// "Отключить вход по паролю", which a restricted user cannot change.
QCheckBox* loginSwitch(Desk& desk);

} // namespace selvinor
