// The tables of the container dorve. docs/glossary.md explains the short names.
#pragma once

#include "data/table.h"

#include <deque>

namespace selvinor {

// Counterparties: one live record each, and any number of history snapshots. Individuals and entrepreneurs
// keep their passport, address and permit in the legal entity's fields; the second meaning follows the bar.
extern const struct CounterpartyTable : Table {
    CounterpartyTable();

    NumberField npor{this, "npor"};     // the counterparty's number
    NumberField nn{this, "nn"};         // the same in the live record, 0 in a snapshot
    LogicalField his{this, "his"};      // this is a snapshot
    TextField nsdel{this, "nsdel", 10}; // the kind's code
    TextField sdel{this, "sdel"};       // the kind's name
    TextField namek{this, "namek"};     // short name | full name of the person
    TextField naim{this, "naim"};       // full name
    DateField datt{this, "datt"};       // the day the record was made
    TextField user1{this, "user1"};     // who made it
    TextField levv{this, "levv", 10};   // and that user's level
    TextField nfil{this, "nfil", 10};   // branch code
    LogicalField zap{this, "zap"};      // has been opened in an edit card
    LogicalField kl{this, "kl"};        // passed over by the duplicate search
    LogicalField chs{this, "chs"};      // on the black list
    DateField datchs{this, "datchs"};   // the day it entered or left the list
    TextField oschs{this, "oschs"};     // the reason

    TextField inn{this, "inn", 20};
    TextField ogrn{this, "ogrn", 20};
    TextField kpp{this, "kpp", 20};
    TextField opful{this, "opful"};       // legal form
    TextField nopful{this, "nopful", 10}; // and its code
    TextField ua{this, "ua"};             // legal address | who issued the permit
    TextField mesto{this, "mesto"};       // postal address | who issued the passport
    TextField bank{this, "bank"};         // bank | town
    TextField rs{this, "rs", 34};         // settlement account | passport series
    TextField ks{this, "ks", 34};         // correspondent account | passport number
    TextField bik{this, "bik", 20};       // BIK | postcode
    TextField okpo{this, "okpo", 20};     // OKPO | building
    TextField okved{this, "okved", 100};  // OKVED | permit number
    TextField okonh{this, "okonh", 100};  // OKONH | flat
    TextField tel{this, "tel", 100};
    TextField fax{this, "fax", 100}; // fax | mobile telephone
    TextField email{this, "email"};
    TextField fioruk{this, "fioruk"};     // head | street
    TextField fiobux{this, "fiobux"};     // chief accountant | house
    TextField dlruk{this, "dlruk"};       // the head's post
    TextField chegg{this, "chegg"};       // on what authority the head acts
    TextField krafio{this, "krafio"};     // name for signing
    TextField dopp1{this, "dopp1", 30};   // number in the state register
    TextField dopp2{this, "dopp2", 20};   // registration certificate: series,
    TextField dopp3{this, "dopp3", 30};   // number
    TextField dopp4{this, "dopp4", 30};   // and date, which earlier data may hold as free text
    TextField nomdov{this, "nomdov", 50}; // power of attorney: number,
    DateField datdov{this, "datdov"};     // date
    DateField datpodov{this, "datpodov"}; // and end
    TextField nbank{this, "nbank", 10};   // the bank's code in the bank book
    TextField dopgde{this, "dopgde"};     // where the correspondent account is held

    DateField dvid{this, "dvid"};         // passport issued
    DateField srokd{this, "srokd"};       // passport valid until
    DateField dsved{this, "dsved"};       // registered with the tax authority
    DateField dv1{this, "dv1"};           // permit issued
    DateField dv2{this, "dv2"};           // permit valid until
    TextField ogrnpb{this, "ogrnpb", 20}; // an entrepreneur's own codes
    TextField okpopb{this, "okpopb", 20};
    TextField okvedpb{this, "okvedpb", 100};
    TextField okonhpb{this, "okonhpb", 100};
    TextField nambank{this, "nambank"}; // a person's bank requisites
    TextField bikbank{this, "bikbank", 20};
    TextField ksbank{this, "ksbank", 34};
    TextField gdeksb{this, "gdeksb"};
    TextField rsbank{this, "rsbank", 34};
    TextField lic{this, "lic", 34}; // personal account

    // The document slots: the attachment names, and the objects that earlier versions embedded.
    TextField file1{this, "file1"}, file2{this, "file2"}, file3{this, "file3"}, file4{this, "file4"},
        file5{this, "file5"}, file6{this, "file6"}, file7{this, "file7"}, file8{this, "file8"},
        file9{this, "file9"}, file10{this, "file10"};
    GeneralField mrp{this, "mrp"}, protgen{this, "protgen"}, protbux{this, "protbux"},
        postuch{this, "postuch"}, reshimns{this, "reshimns"}, svimns{this, "svimns"},
        pisogrn{this, "pisogrn"}, rekvisit{this, "rekvisit"}, spadr{this, "spadr"}, spotz{this, "spotz"};
} prdspka;

// Kept from earlier versions; nothing reads or writes it.
extern const struct LegacyObjectTable : Table {
    using Table::Table;
    GeneralField mrp{this, "mrp"}, protgen{this, "protgen"}, protbux{this, "protbux"},
        postuch{this, "postuch"}, reshimns{this, "reshimns"}, svimns{this, "svimns"},
        pisogrn{this, "pisogrn"}, rekvisit{this, "rekvisit"}, spadr{this, "spadr"}, spotz{this, "spotz"};
} hspka;

// The last number issued to a counterparty (lastn11) and to a bank (lastn13).
extern const struct CounterTable : Table {
    using Table::Table;
    NumberField pn{this, "pn"};
    NumberField pn1{this, "pn1"}; // 1 once a number has been drawn
} lastn11, lastn13;

// The book of kinds.
extern const struct KindTable : Table {
    using Table::Table;
    TextField n{this, "n", 10};
    TextField nam{this, "nam"};
} prdspvl;

// The book of legal forms.
extern const struct LegalFormTable : Table {
    using Table::Table;
    TextField nn{this, "nn", 10};
    TextField opf{this, "opf"};
} spspopur;

// The bank book.
extern const struct BankTable : Table {
    BankTable();
    TextField nn{this, "nn", 10};
    TextField nam{this, "nam"};
    TextField bik{this, "bik", 20};
    TextField ks{this, "ks", 34};
    TextField gdekor{this, "gdekor"}; // where the correspondent account is held
} spbank;

// Rows that belong to a counterparty and may each have a file attached.
struct DocumentTable : Table {
    explicit DocumentTable(const char* tableName);
    NumberField nnn{this, "nnn"};   // the counterparty's number
    NumberField dopn{this, "dopn"}; // the item's number
    TextField pdf{this, "pdf"};     // the attachment name
    GeneralField foto{this, "foto"};
};

// The document registers: charter and passport scans, founding contract, licences, balance sheets,
// profit-and-loss statements, other documents.
extern const struct RegisterTable : DocumentTable {
    using DocumentTable::DocumentTable;
    TextField nf{this, "nf", 20}; // the number shown
    TextField namef{this, "namef"};
} ustav, uchdog, licens, balans, for2, proch;

// Contracts.
extern const struct ContractTable : DocumentTable {
    using DocumentTable::DocumentTable;
    TextField ndog{this, "ndog", 50};
    DateField ddt{this, "ddt"};
    TextField sdog{this, "sdog"}; // short content
    MoneyField summm{this, "summm"};
} dogo;

// Employees.
extern const struct EmployeeTable : Table {
    EmployeeTable();
    NumberField idd{this, "idd"}; // the counterparty's number
    NumberField nnn{this, "nnn"}; // the item's number
    TextField komp{this, "komp"}; // the counterparty's name when the row was added
    TextField fam{this, "fam"};
    TextField dol{this, "dol"};
    TextField tel{this, "tel", 100};
    TextField email{this, "email"};
    DateField dr{this, "dr"};
    TextField pol{this, "pol", 10};
} sot;

// The settings record.
extern const struct SettingsTable : Table {
    using Table::Table;
    LogicalField kl{this, "kl"};         // no splash at start
    LogicalField kl1{this, "kl1"};       // no login at start
    LogicalField pernap{this, "pernap"}; // no first-start information
    LogicalField kl9{this, "kl9"};       // OpenOffice.org rather than MS Office
    LogicalField pokgen{this, "pokgen"}; // show the legacy general fields
    NumberField svtt7{this, "svtt7"};    // colour of black-listed rows
    NumberField svtt8{this, "svtt8"};    // colour of the current row
    NumberField svtt98{this, "svtt98"};  // colour of boxes filled from a book
} nast;

extern const struct FirstStartTable : Table {
    using Table::Table;
    LogicalField done{this, "done"}; // the first-start rebuild has run
} firststart;

// Users.
extern const struct UserTable : Table {
    using Table::Table;
    TextField userid{this, "userid", 50};
    TextField password{this, "password"};
    TextField level{this, "level", 10};
} login;

// Logins and exits.
extern const struct LogTable : Table {
    using Table::Table;
    DateTimeField dtime{this, "dtime"};
    TextField usr{this, "usr"};
    TextField inout{this, "inout"};
} syslog;

// The help text and the agreement text.
extern const struct TextTable : Table {
    using Table::Table;
    MemoField nn{this, "nn"};
} help, helpl;

// The ticks of the export's columns: the fields n1 to n31.
extern const struct ExportTickTable : Table {
    ExportTickTable();
    const LogicalField& n(int column) const { return m_ticks.at(static_cast<size_t>(column) - 1); }

private:
    std::deque<LogicalField> m_ticks;
} nastot12;

// The folder last chosen for a backup (arput) and for a restore (arput1).
extern const struct FolderTable : Table {
    using Table::Table;
    TextField put{this, "put", 4096};
} arput, arput1;

// Powers of attorney. This table and the four below serve the utilities alone.
extern const struct AttorneyTable : Table {
    using Table::Table;
    DateField datdov{this, "datdov"};   // issued
    DateField podat{this, "podat"};     // valid until
    TextField notkg{this, "notkg", 10}; // the supplier's number
    TextField otkg{this, "otkg"};       // and organisation
} dover;

// The book of suppliers.
extern const struct SupplierTable : Table {
    using Table::Table;
    TextField npost{this, "npost", 10};
    TextField post{this, "post"};
} post;

// The book of responsible persons.
extern const struct ResponsiblePersonTable : Table {
    using Table::Table;
    TextField nnn{this, "nnn", 10};
    TextField doll{this, "doll"}; // position
    TextField famm{this, "famm"}; // full name
} prdspol;

// Records that name a responsible person.
extern const struct ResponsibilityTable : Table {
    using Table::Table;
    TextField nfam{this, "nfam", 10}; // the person's code
    TextField dol{this, "dol"};
    TextField fam{this, "fam"};
} prdls;

// Orders; they are only ever reindexed.
extern const struct OrderTable : Table {
    OrderTable();
    NumberField nn{this, "nn"};
} poruch;

// The restores that went through. It tells whether the documents that a killed one left behind count.
extern const struct RestoreTable : Table {
    using Table::Table;
    TextField mark{this, "mark"};
    NumberField lastka{this, "lastka"}; // the last record of prdspka then: those that it brought end there
} restores;

const std::vector<const Table*>& allTables();

} // namespace selvinor
