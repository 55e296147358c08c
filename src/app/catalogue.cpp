#include "app/catalogue.h"

#include "app/text_screen.h"
#include "backup/start_message.h"
#include "cards/card.h"
#include "cards/entrepreneur/entrepreneur_card.h"
#include "cards/legal/legal_card.h"
#include "cards/person/person_card.h"
#include "contracts/bank_book.h"
#include "contracts/contract_list.h"
#include "contracts/employee_list.h"
#include "export/export_chooser.h"
#include "journal/journal.h"
#include "registers/register_screen.h"

namespace selvinor {
namespace {

using Maker = std::function<QWidget*(Desk&, Variant)>;

struct Listing {
    ScreenId id;
    // In a name, # stands for the size letter (none, q or z) and + for q on all but the smallest screens.
    QString name;
    QString readOnlyName;
    Maker make;
};

template <class ScreenClass, class... Arguments>
Maker make(Arguments... arguments)
{
    return [=](Desk& desk, Variant variant) -> QWidget* {
        if constexpr (std::is_constructible_v<ScreenClass, Desk&, Variant, Arguments...>)
            return new ScreenClass(desk, variant, arguments...);
        else
            return new ScreenClass(desk, arguments...);
    };
}

Listing registerListing(ScreenId id, const QString& stem)
{
    return {id, stem + '#', stem + "#p", make<RegisterScreen>(id)};
}

const std::vector<Listing>& listings()
{
    using enum ScreenId;
    static const std::vector<Listing> all{
        {Journal, "predspkk#", "predspkk#p", make<selvinor::Journal>()},
        {LegalCard, "kartka#", "kartk#", make<Card>(legalCard)},
        {PersonCard, "kartfl#", "kartf#", make<Card>(personCard)},
        {EntrepreneurCard, "kartpb#", "kartp#", make<Card>(entrepreneurCard)},
        registerListing(Charter, "spustav"),
        registerListing(PassportScans, "spustav1"),
        registerListing(FoundingContract, "spuchred"),
        registerListing(Licences, "splicen"),
        registerListing(BalanceSheets, "spbala"),
        registerListing(ProfitAndLoss, "spf2"),
        registerListing(OtherDocuments, "sppro"),
        {Contracts, "spdog#", "spdog#p", make<ContractList>()},
        {Employees, "ksot#", "ksotp#", make<EmployeeList>()},
        {LegalBankBook, "spspbank", {}, make<BankBook>(BankBook::Fills::LegalEntity)},
        {PersonBankBook, "spspbank8", {}, make<BankBook>(BankBook::Fills::Person)},
        {ExportChooser, "uotkont", {}, make<selvinor::ExportChooser>()},
        {BackupStart, "pred3", {}, make<StartMessage>(&backupErrand)},
        {RestoreStart, "za0", {}, make<StartMessage>(&restoreErrand)},
        {Help, "help+", {}, make<TextScreen>(TextScreen::Text::Help)},
        {Agreement, "helpl+", {}, make<TextScreen>(TextScreen::Text::Agreement)},
    };
    return all;
}

} // namespace

Desk::CatalogueEntry catalogueEntry(Desk& desk, const ScreenRequest& request)
{
    Variant variant{request.size.value_or(desk.state().sizeFamily()), request.mode};
    // Decided here, so that no road can lead a restricted user to the full journal.
    if (request.id == ScreenId::Journal && desk.state().isRestricted())
        variant.mode = Mode::ReadOnly;

    const auto listing = std::ranges::find(listings(), request.id, &Listing::id);
    if (listing == listings().end())
        throw std::logic_error("a screen is missing from the catalogue");

    constexpr const char* sizeLetters[] = {"", "q", "z"};
    QString name = variant.isEditable() ? listing->name : listing->readOnlyName;
    name.replace('#', sizeLetters[static_cast<int>(variant.size)]).replace('+', variant.isSmall() ? "" : "q");
    return {name, [&desk, listing, variant] { return listing->make(desk, variant); }};
}

} // namespace selvinor
