// uotkont: asks which kind of counterparty is to be exported.
#pragma once

#include "forms/screen.h"

namespace selvinor {

class ExportChooser : public Screen
{
public:
    explicit ExportChooser(Desk& desk);
};

} // namespace selvinor
