// The seven document registers, as data.
#pragma once

#include "data/schema.h"
#include "forms/screen_id.h"

namespace selvinor {

struct RegisterKind {
    ScreenId screen;
    const RegisterTable& table;
    char letter; // in the attachment names
    const char* title;
    const char* ownerLabel = "Организация";
};

const RegisterKind& registerKind(ScreenId screen);

} // namespace selvinor
