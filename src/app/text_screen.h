// The help text, which anyone may amend, and the agreement text, which nobody may.
#pragma once

#include "forms/screen.h"

namespace selvinor {

class TextScreen : public Screen
{
public:
    enum class Text { Help, Agreement };

    TextScreen(Desk& desk, Text text);

    bool outlivesHandOver() const override { return true; }
};

} // namespace selvinor
