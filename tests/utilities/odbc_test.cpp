/*
 * Runs sqlprog against an SQLite database reached through ODBC, first with table Sc97 absent and
 * then with it filled, covering both the message and the returned rows.
 */
#include "core/files.h"
#include "harness/workstation.h"
#include "utilities/status_routines.h"

using namespace selvinor;

class OdbcTest : public QObject
{
    Q_OBJECT

private slots:
    void theQueryGivesEveryRowOrSaysThatItFailed()
    {
        Workstation user;
        user.start();
        Desk& desk = user.application().desk();
        const QString settings = user.outside("odbc.ini"), path = user.outside("source.db");
        // Set before sqlprog runs, because the ODBC driver manager finds the source through the
        // file this variable names.
        qputenv("ODBCINI", settings.toUtf8());

        // The source is there, but not yet its table.
        replaceFile(settings, "[Morvex1]\nDriver = SQLite3\nDatabase = " + path.toUtf8() + '\n');
        Connection source(path, Connection::Access::Create);
        source.execute("CREATE TABLE other (code INTEGER)");
        QVERIFY(!sqlprog(desk));
        QCOMPARE(user.takeMessages(), QStringList("Ошибка!!!"));

        source.execute("CREATE TABLE Sc97 (code INTEGER, descr VARCHAR(40))");
        source.execute("INSERT INTO Sc97 VALUES (1, 'Заря'), (2, 'Восход')");
        // A failed query becomes empty Results here, so the comparisons below fail instead of an
        // empty optional being read.
        const Results results = sqlprog(desk).value_or(Results{});
        QCOMPARE(results.columns, QStringList({"code", "descr"}));
        QCOMPARE(results.rows, (std::vector<QVariantList>{{1, "Заря"}, {2, "Восход"}}));
    }
};

QTEST_MAIN(OdbcTest)
#include "odbc_test.moc"
