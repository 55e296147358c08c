/*
 * Defines the global table objects and the indexes that go with them. Each constructor runs after
 * the table's fields exist, so it can point at them or add to them. The rest of the program refers
 * to tables by the addresses of these objects, and allTables() gathers those addresses into one
 * list.
 */
#include "data/schema.h"

namespace selvinor {

CounterpartyTable::CounterpartyTable() : Table("prdspka")
{
    keyField = &namek;
    // Order 1 holds the live records alone and all that the journal filters by, so that a search never
    // touches the wide rows themselves.
    indexes = {{"prdspka_1", "(sortkey, recno, nsdel, his, deleted) WHERE deleted = 0 AND his = 0"},
               {"prdspka_2", "(npor, datt)"}};
}

BankTable::BankTable() : Table("spbank")
{
    keyField = &nam;
    indexes = {{"spbank_1", "(sortkey)"}};
}

DocumentTable::DocumentTable(const char* tableName) : Table(tableName)
{
    // Built from the table's name, since SQLite wants index names unique within a database: dogo
    // gets dogo_owner.
    indexes = {{name + "_owner", "(nnn)"}};
}

EmployeeTable::EmployeeTable() : Table("sot")
{
    // The owner comes first and the item number second, which suits employeesOf(): it filters by
    // idd and sorts by nnn.
    indexes = {{"sot_1", "(idd, nnn)"}};
}

ExportTickTable::ExportTickTable() : Table("nastot12")
{
    // Column 1 makes n1 at position 0, which is why n() subtracts one. A deque leaves earlier
    // elements in place as it grows, so pointers to these fields stay valid.
    for (int column = 1; column <= 31; ++column)
        m_ticks.emplace_back(this, qPrintable(QString("n%1").arg(column)));
}

OrderTable::OrderTable() : Table("poruch")
{
    indexes = {{"poruch_1", "(nn)"}};
}

const CounterpartyTable prdspka;
const LegacyObjectTable hspka{"hspka"};
const CounterTable lastn11{"lastn11"}, lastn13{"lastn13"};
const KindTable prdspvl{"prdspvl"};
const LegalFormTable spspopur{"spspopur"};
const BankTable spbank;
const RegisterTable ustav{"ustav"}, uchdog{"uchdog"}, licens{"licens"}, balans{"balans"}, for2{"for2"},
    proch{"proch"};
const ContractTable dogo{"dogo"};
const EmployeeTable sot;
const SettingsTable nast{"nast"};
const FirstStartTable firststart{"firststart"};
const UserTable login{"login"};
const LogTable syslog{"syslog"};
const TextTable help{"help"}, helpl{"helpl"};
const ExportTickTable nastot12;
const FolderTable arput{"arput"}, arput1{"arput1"};
const AttorneyTable dover{"dover"};
const SupplierTable post{"post"};
const ResponsiblePersonTable prdspol{"prdspol"};
const ResponsibilityTable prdls{"prdls"};
const OrderTable poruch;
const RestoreTable restores{"restores"};

const std::vector<const Table*>& allTables()
{
    // A table defined above does not get here by itself: a new one must be added to both places.
    static const std::vector<const Table*> tables{
        &prdspka,    &hspka,  &lastn11, &lastn13, &prdspvl, &spspopur, &spbank, &ustav,
        &uchdog,     &licens, &balans,  &for2,    &proch,   &dogo,     &sot,    &nast,
        &firststart, &login,  &syslog,  &help,    &helpl,   &nastot12, &arput,  &arput1,
        &dover,      &post,   &prdspol, &prdls,   &poruch,  &restores};
    return tables;
}

} // namespace selvinor
