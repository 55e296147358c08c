// How one screen asks for another without knowing its class.
#pragma once

#include "core/global_state.h"

#include <optional>

namespace selvinor {

enum class ScreenId {
    Journal,
    LegalCard,
    PersonCard,
    EntrepreneurCard,
    Charter,
    PassportScans,
    FoundingContract,
    Licences,
    BalanceSheets,
    ProfitAndLoss,
    OtherDocuments,
    Contracts,
    Employees,
    LegalBankBook,
    PersonBankBook,
    ExportChooser,
    BackupStart,
    RestoreStart,
    Help,
    Agreement,
};

enum class Mode { Edit, ReadOnly };

struct ScreenRequest {
    ScreenId id;
    Mode mode = Mode::Edit;
    std::optional<SizeFamily> size; // the workstation's own unless given
};

// Which of a screen's variants to build.
struct Variant {
    SizeFamily size;
    Mode mode;

    bool isSmall() const { return size == SizeFamily::Small; }
    bool isEditable() const { return mode == Mode::Edit; }
};

} // namespace selvinor
