// The start message of the backup (pred3) and of the restore (za0).
#pragma once

#include "backup/errand.h"
#include "forms/screen.h"

namespace selvinor {

class StartMessage : public Screen
{
public:
    StartMessage(Desk& desk, const Errand* errand);

private:
    void proceed();

    const Errand& m_errand;
};

} // namespace selvinor
