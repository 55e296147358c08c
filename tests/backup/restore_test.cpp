/*
 * Restores hand-made tables, an earlier version's folder and the program's own containers into
 * temporary installations, and checks the rows, documents and notes that result. Typically bytes
 * from tableFile and memoFile go through source into a folder, restoreFrom takes it over, and
 * select or the notes are compared with literal values. For a refusal, state is taken first,
 * failureOf catches the message, and state must then be unchanged, in rows and documents alike.
 * Where several restores share one Installation their order matters, since record numbers,
 * counters and carried rows go on from the restore before.
 */
#include "backup/document_swap.h"
#include "backup/installation.h"
#include "data/counterparties.h"
#include "data/items.h"
#include "data/transfer/listed_tables.h"
#include "data/users.h"

#include <QTest>
#include <QtEndian>

using namespace selvinor;

namespace {

QByteArray hex(const char* digits)
{
    return QByteArray::fromHex(digits);
}

// Works on its own copy and puts in as many bytes as it takes out, so one sound file can serve
// many cases and the offsets after the patch stay valid.
QByteArray patched(QByteArray file, int at, const QByteArray& bytes)
{
    return file.replace(at, bytes.size(), bytes);
}

// One record of one field, in entries of 48 bytes after a language driver's name, as dBase 7 lays it out.
QByteArray dBase7Table(char version)
{
    // The header is 32 + 36 + 48 + 1 = 117 bytes long. A reader that expected entries of 32 bytes
    // right after the first 32 would take the driver's name for a field.
    QByteArray file = QByteArray(32, '\0') + QByteArray("DBWINUS0").leftJustified(36, '\0');
    file += (QByteArray("NNN").leftJustified(32, '\0') + 'N' + '\3').leftJustified(48, '\0') + '\r';
    file[0] = version;
    qToLittleEndian(quint32(1), file.data() + 4);
    qToLittleEndian(quint16(file.size()), file.data() + 8);
    // One byte for the deletion mark and three for NNN, which matches the four bytes of the record
    // below.
    qToLittleEndian(quint16(4), file.data() + 10);
    return file + "   1\x1A";
}

} // namespace

class RestoreTest : public QObject
{
    Q_OBJECT

private slots:
    // Takes over a whole folder of the earlier version and samples one property from each kind of
    // data: the number of rows, sorting, dates, amounts, line breaks in memos, times, documents
    // and the sign-in.
    void takesOverTheEarlierVersion()
    {
        Installation here;
        const Record before = appendCounterparty(*here.database, {});
        here.restoreFrom(sampleFolder());

        // The record was read before the restore replaced its table. A write through it has to
        // fail, or it would land on whichever restored row now has the same record number.
        QVERIFY_THROWS_EXCEPTION(RecordGone, before.write({{prdspka.namek, "чужая запись"}}));
        QCOMPARE(here.select("SELECT count(*), sum(deleted) FROM prdspka"), {"23|0"});
        const auto byName = here.database->read(liveCounterparties());
        QCOMPARE(byName.front()[prdspka.namek], "Абрамов Олег Юрьевич");
        QCOMPARE(here.select("SELECT inn, datt, dvid, length(mrp), zap FROM prdspka WHERE nn = 1"),
                 {"0860913909|2008-06-05||822|1"});
        // Amounts are kept as whole hundredths, so 25050 stands for 250.50.
        QCOMPARE(here.select("SELECT summm FROM dogo"), QStringList({"100000", "25050", "1100"}));
        QCOMPARE(here.select("SELECT dol FROM sot"), {"Начальник\r\nотдела"});
        QCOMPARE(here.select("SELECT dtime, inout FROM syslog"), {"2012-05-14 09:00:07|вход"});
        QCOMPARE(here.database->count(ustav), 2);
        QCOMPARE(filesBelow(here.pth + "kdoks"), filesBelow(sampleFolder() + "/kdoks"));

        // Searches the raw bytes of the file and not a query's result, so a plain copy anywhere in
        // the database file would be found, whichever table or page holds it.
        QVERIFY(!readFile(here.pth + "dorve.dbc").contains("образец1"));
        GlobalState state;
        QVERIFY(!signIn(*here.database, state, "Гость", "образец1"));
        QVERIFY(signIn(*here.database, state, "Гость", "образец2"));
    }

    // Writes one value in a source field of some type and reads it back from a column that may be
    // of another type: text into numbers, amounts or dates, and numbers or dates into text. Each
    // case is a restore of its own into the table dogo.
    void readsEveryTypeIntoFieldsOfOtherTypes()
    {
        // The stored bytes are padded with blanks up to the field's width, so an empty value means
        // a field full of blanks. What is expected is the column's text as select gives it, with
        // objects in hex.
        struct Case {
            FileField field;
            QByteArray stored;
            QString expected;
            char codePage = '\xC9';
            char version = '\x30';
        };
        // Amounts round to the nearest hundredth: the 'Y' value is -25154 ten-thousandths, or
        // -251.54 hundredths, and becomes -252, where cutting off would give -251. Times round as
        // well: the 'T' value is day 2440588, which is 1970-01-01, at 86399999 ms, one millisecond
        // before midnight, and so becomes 1970-01-02. The binary value 20000000 is the number 32,
        // although its first byte is a blank; taking that for an empty field would lose a number
        // or a memo.
        const Case cases[] = {
            {{"SDOG", 'C', 6}, " \xA8\xE6\xB9", " Ёж№"},
            {{"sdog", 'C', 6}, "\xA8\xE6", "Ёж", '\0', '\x03'},
            {{"SDOG", 'C', 6}, "\xF0\xA6\xEF", "Ёжя", '\x65', '\x31'},
            {{"SDOG", 'C', 6}, "\xF0\xA6", "Ёж", '\x26', '\x32'},
            {{"SDOG", 'C', 6}, "\x80\xE9", "€é", '\x03'},
            {{"SDOG", 'M', 4}, hex("09000000"), "second"},
            {{"SDOG", 'M', 10}, "         8", "first", '\xC9', '\xF5'},
            {{"SDOG", 'M', 4}, hex("20000000"), "like a blank"},
            {{"SDOG", 'M', 4}, "", ""},
            {{"FOTO", 'G', 4}, hex("0A000000"), "00ff20"},
            {{"NDOG", 'C', 254}, QByteArray(254, 'x'), QString(254, 'x')},
            {{"NDOG", 'N', 8}, "     -17", "-17"},
            {{"NDOG", 'D', 8}, "20090301", "01.03.2009"},
            {{"NNN", 'C', 8}, " 1 200", "1200"},
            {{"NNN", 'N', 4}, "****", "0"},
            {{"NNN", 'I', 4}, hex("FEFFFFFF"), "-2"},
            {{"NNN", 'I', 4}, hex("20000000"), "32"},
            {{"NNN", 'L', 1}, "y", "1"},
            {{"NNN", 'L', 1}, "?", "0"},
            {{"SUMMM", 'N', 20, 2}, "  999999999999999.99", "99999999999999999"},
            {{"SUMMM", 'F', 10, 3}, "  1.25E+02", "12500"},
            {{"SUMMM", 'C', 10}, "-0,5", "-50"},
            {{"SUMMM", 'B', 8}, hex("5C8FC2F5285C0F40"), "392"},
            {{"SUMMM", 'Y', 8, 4}, hex("BE9DFFFFFFFFFFFF"), "-252"},
            {{"DDT", 'C', 10}, "1.03.2009", "2009-03-01"},
            {{"DDT", 'C', 10}, "31.12.98", "1998-12-31"},
            {{"DDT", 'C', 10}, "  .  .", ""},
            {{"DDT", 'N', 8}, "20090301", "2009-03-01"},
            {{"DDT", 'D', 8}, "20090231", ""},
            {{"DDT", 'T', 8}, hex("8C3D2500FF5B2605"), "1970-01-02"},
            {{"DDT", 'T', 8}, QByteArray(8, '\0'), ""},
            {{"NNN", 'I', 4, 0, 0x0C}, hex("2A000000"), "42", '\xC9', '\x31'},
            {{"SDOG", 'V', 6}, "\xA8\xE6", "Ёж", '\xC9', '\x32'},
            {{"SDOG", 'C', 6}, "\xC1\xE0\xED\xEA", "Банк", '\x57'},
            {{"FOTO", 'Q', 3}, hex("00FF20"), "00ff20", '\xC9', '\x32'},
            {{"FOTO", 'W', 4}, hex("0A000000"), "00ff20", '\xC9', '\x32'},
        };
        // The first value lies in block 8, so "second" is in block 9 and the object in block 10,
        // or 0x0A. The 21 empty values fill blocks 11 to 31, which puts "like a blank" in block
        // 32, whose number begins with the byte 0x20.
        const QByteArray memos = memoFile(QByteArrayList{"first", "second", hex("00FF20")} +
                                          QByteArrayList(21) + QByteArrayList{"like a blank"});
        Installation here;
        for (const Case& c : cases) {
            // Contracts are taken only with their counterparty's number.
            const FileField first =
                c.field.name == "NNN" ? FileField{"EXTRA", 'C', 3} : FileField{"NNN", 'N', 3};
            // Both records hold the same value and the first is marked deleted. The query below
            // has no condition on deleted, so its single row shows that the deleted record was not
            // taken at all.
            const QByteArray table =
                tableFile({first, c.field}, {{"1", c.stored, "*"}, {"2", c.stored}}, c.codePage, c.version);
            // The names differ in case from each other and from the table's own name, so the files
            // have to be found whatever case they are written in.
            here.restoreFrom(here.source({{"Dogo.DBF", table}, {"DOGO.fpt", memos}}));
            // The source has no field for pdf, so that column has to come out empty; this is the
            // bar with nothing after it.
            QCOMPARE(here.select("SELECT " + c.field.name + ", pdf FROM dogo"), {c.expected + '|'});
        }
    }

    // A field with flag 2 may be null and takes one bit of _NullFlags, in field order, while a
    // field without the flag takes none. A null is stored as the column's empty value, and the
    // bytes left in the file are not used.
    void nullsAreEmptyAndHiddenFieldsStayBehind()
    {
        Installation here;
        // A has bit 0 and C has bit 1, since B between them cannot be null. In the first record \1
        // empties A, and in the second \2 turns the 7 of C into 0. _NullFlags itself must not
        // become a column, which SELECT * would show.
        const std::vector<FileField> fields{
            {"A", 'C', 1, 0, 2}, {"B", 'C', 1}, {"C", 'N', 1, 0, 2}, {"_NullFlags", '0', 1, 0, 5}};
        here.restoreFrom(
            here.source({{"otd.dbf", tableFile(fields, {{"a", "b", "7", "\1"}, {"a", "b", "7", "\2"}})}}));
        QCOMPARE(here.select("SELECT * FROM otd"), QStringList({"1|0||b|7", "2|0|a|b|0"}));
    }

    // Each value of varying length takes a bit for its length, and one after it if it may be null.
    void valuesOfVaryingLengthTakeTheirLengthFromTheNullFlags()
    {
        // The bits run: 0 for a null A, 1 for the length of V, 2 for a null V, 3 for the length of
        // Q, 4 for a null C. A set length bit means that the field's last byte tells how many
        // bytes are in use; a clear one means that the field is full.
        const std::vector<FileField> fields{{"A", 'C', 1, 0, 2},
                                            {"V", 'V', 4, 0, 2},
                                            {"Q", 'Q', 3},
                                            {"C", 'N', 1, 0, 2},
                                            {"_NullFlags", '0', 1, 0, 5}};
        // 0x03 sets bits 0 and 1: A is null, and V ends in 02 and so is "xy". 0x1C sets bits 2, 3
        // and 4: V is null whatever its bytes, Q ends in 01 and keeps 05, and C is null. 0x08 sets
        // bit 3 alone: V is the full "abcd", and Q, ending in 00, is empty.
        const std::vector<QByteArrayList> records{{"?", hex("78790002"), hex("010203"), "7", "\x03"},
                                                  {"a", "zzzz", hex("050001"), "?", "\x1C"},
                                                  {"a", "abcd", hex("000000"), "7", "\x08"}};
        Installation here;
        here.restoreFrom(here.source({{"otd.dbf", tableFile(fields, records, '\xC9', '\x32')}}));
        QCOMPARE(here.select("SELECT a, v, q, c FROM otd"),
                 QStringList({"|xy|010203|7", "a||05|0", "a|abcd||7"}));

        const QStringList before = here.state();
        // V is 4 bytes wide and its last byte holds the length, so at most 3 bytes can be in use;
        // a length of 4 would count the length byte as part of the value.
        const std::vector<QByteArrayList> tooLong{{"a", hex("78790004"), "abc", "7", "\x02"}};
        // The source is built while the lambda is made, outside failureOf, so the message caught
        // can come only from the restore.
        const QString message =
            failureOf([&, source = here.source({{"otd.dbf", tableFile(fields, tooLong, '\xC9', '\x32')}})] {
                here.restoreFrom(source);
            });
        QVERIFY2(message.contains("otd.dbf: файл поврежден, не читается запись № 1: в поле V указана длина "
                                  "значения 4, а в нем помещается не больше 3"),
                 qPrintable(message));
        QCOMPARE(here.state(), before);
    }

    // Field names become column names in SQL, so a quote, a bracket or a hyphen in one must
    // neither end the statement nor change it. The names also have to survive a backup and a
    // second restore.
    void fieldNamesOfAnyCharactersAreTakenAndQuoted()
    {
        Installation here;
        const std::vector<FileField> fields{{"NO-1", 'C', 2}, {"A\");--", 'C', 2}, {"X#", 'C', 2}};
        here.restoreFrom(here.source({{"otd.dbf", tableFile(fields, {{"ab", "cd", "ef"}})}}));
        // The # of X# is doubled. A column of the program's own name gets a single # when a source
        // brings one, as RECNO becomes recno#, and the doubling keeps the two kinds apart.
        QCOMPARE(here.select("SELECT [no-1], [a\");--], [x##] FROM otd"), {"ab|cd|ef"});

        // The backup has to give the original names back. If it kept x##, this second restore
        // would double the signs again and the column would be x####.
        Installation there;
        there.restoreFrom(here.backUp());
        QCOMPARE(there.select("SELECT [no-1], [a\");--], [x##] FROM otd"), {"ab|cd|ef"});
    }

    // Plain Latin letters and digits read alike in both code pages, and take none.
    void unmarkedTextIsReadInTheCodePageInWhichItReadsAsRussian()
    {
        // Both code pages have letters for most of these bytes, so being readable is not enough.
        // E3 E4 E5 is "где" in Windows-1251 but "уфх" in DOS 866, and the first has to win. The
        // first pair is the other way round and is text in 866.
        const std::pair<QByteArrayList, QString> cases[] = {
            {{"\x81\x80\x8D\x8A", "\xA6\xE3\xE0\xAD\xA0\xAB"}, "БАНК журнал"},
            {{"\xC1\xE0\xED\xEA", "\xAB\xD0\xEE\xEC\xE0\xF8\xEA\xE0\xBB"}, "Банк «Ромашка»"},
            {{"\xE3\xE4\xE5", "No 12"}, "где No 12"},
            {{"ABC", "12"}, "ABC 12"},
        };
        Installation here;
        for (const auto& [words, expected] : cases) {
            const auto rows = std::vector<QByteArrayList>{{"1", words[0]}, {"2", words[1]}};
            here.restoreFrom(
                here.source({{"dogo.dbf", tableFile({{"NNN", 'N', 1}, {"SDOG", 'C', 10}}, rows, '\0')}}));
            QCOMPARE(here.select("SELECT sdog FROM dogo").join(' '), expected);
        }

        const QStringList before = here.state();
        // The second literal is split because the e after \xDF would otherwise be read as another
        // hex digit. The file also lacks NNN, which contracts need, yet the message has to name
        // the code page.
        const QByteArray western = tableFile({{"SDOG", 'C', 10}},
                                             {{"M\xFC"
                                               "ller"},
                                              {"Stra\xDF"
                                               "e"}},
                                             '\0');
        const QString message =
            failureOf([&, source = here.source({{"dogo.dbf", western}})] { here.restoreFrom(source); });
        QVERIFY2(message.contains("dogo.dbf: в его заголовке не указана кодировка, а текст в нем не читается "
                                  "по-русски"),
                 qPrintable(message));
        QCOMPARE(here.state(), before);
    }

    // A date that does not exist must not stop the restore: the field is left empty and the place
    // is noted. An empty date is no such case and goes unmentioned.
    void impossibleDatesAreLeftEmptyAndListed()
    {
        const std::vector<FileField> fields{{"IDD", 'N', 3}, {"DR", 'D', 8}, {"DOL", 'C', 4}};
        // Records 1 and 4 are to be listed. Record 3 is as bad but deleted, so it is neither taken
        // nor noted, and the zeros in record 5 count as an empty date. Record 4 keeps that number
        // in the notes, because deleted records count in a record's place in the file.
        const QByteArray table = tableFile(fields, {{"1", "20090230"},
                                                    {"2", "20090301"},
                                                    {"3", "NotAYear", "x", "*"},
                                                    {"4", "NotAYear"},
                                                    {"5", "00000000"}});
        Installation here;
        // Together the three tables give four notes: one from dogo, two from sot and one from
        // syslog. The bad time in syslog cannot be shown as text, so the notes give its bytes in
        // hex, while the time made of zeros counts as empty.
        const RestoreNotes notes = here.restoreFrom(here.source(
            {{"sot.dbf", table},
             {"dogo.dbf",
              tableFile({{"NNN", 'N', 1}, {"DDT", 'C', 10}}, {{"1", "31.02.2009"}, {"1", "28.02.2009"}})},
             {"syslog.dbf",
              tableFile({{"DTIME", 'T', 8}}, {{hex("FFFFFFFF00000000")}, {QByteArray(8, '\0')}})}}));
        QCOMPARE(here.select("SELECT idd, dr FROM sot"), QStringList({"1|", "2|2009-03-01", "4|", "5|"}));
        QCOMPARE(here.select("SELECT ddt FROM dogo"), QStringList({"", "2009-02-28"}));
        QCOMPARE(here.select("SELECT dtime FROM syslog"), QStringList({"", ""}));

        QCOMPARE(QDir::toNativeSeparators(notes.file), here.pth + "Замечания к восстановлению.txt");
        // The notes are UTF-8 text with a byte order mark and CRLF line ends. After the first line
        // and a blank one come a heading, a blank line, the column names and then one line for
        // each date.
        const QStringList lines = QString::fromUtf8(readFile(notes.file)).split("\r\n");
        QVERIFY(lines.first().startsWith("\uFEFFВосстановление из папки "));
        QCOMPARE(lines.mid(2, 4),
                 QStringList({"Даты, которых не бывает: в базе эти поля оставлены пустыми.", "",
                              "Таблица\tЗапись\tПоле\tЗначение в файле\tФайл",
                              "dogo\t1\tddt\t«31.02.2009»\t" +
                                  QDir::toNativeSeparators(here.root.filePath("source1/dogo.dbf"))}));
        QStringList values;
        // Cuts off the fifth column, the file's path, which the line for dogo above has already
        // covered.
        for (const QString& line : lines.mid(6, 3))
            values << line.section('\t', 0, 3);
        QCOMPARE(values, QStringList({"sot\t1\tdr\t«20090230»", "sot\t4\tdr\t«NotAYear»",
                                      "syslog\t1\tdtime\t«0xffffffff00000000»"}));
        // The message names the same dates more briefly, without tabs and paths, and ends with
        // where the full list lies.
        const QString message = messageOf(notes);
        QVERIFY2(
            message.contains("Даты, которых не бывает, оставлены пустыми (4):\ndogo, запись № 1, поле ddt: "
                             "«31.02.2009»\nsot, запись № 1, поле dr: «20090230»\n"),
            qPrintable(message));
        QVERIFY2(message.endsWith("\n\nСписок записан в файл " + QDir::toNativeSeparators(notes.file) + '.'),
                 qPrintable(message));

        // A restore with nothing to tell must give an empty message, even in an installation whose
        // earlier restore had notes.
        QVERIFY(
            messageOf(here.restoreFrom(here.source({{"sot.dbf", tableFile(fields, {{"1", "20090301"}})}})))
                .isEmpty());
    }

    // Records that the header does not count are taken if they are whole ones.
    void headerThatCountsOtherwiseThanTheFileIsTold()
    {
        // Two fields make a header of 360 bytes, and a record takes 3, so there are 9 bytes of
        // records and no end mark. The header's count starts at byte 4, and patching that one byte
        // is enough for small counts.
        const QByteArray three =
            tableFile({{"NNN", 'N', 1}, {"SDOG", 'C', 1}}, {{"1", "a"}, {"1", "b"}, {"1", "c"}});
        // The end mark 0x1A is not a leftover. With a count of 2 and the last byte cut off, 2
        // bytes remain, too few for a record. With a count of 1 and three zeros added, 9 bytes
        // remain, as long as three records, but the last of them would begin with 0x00. Such a
        // rest is not taken in part, so only "a" is read, although "b" and "c" are whole.
        const struct {
            QByteArray file;
            QStringList rows;
            QString remark;
        } cases[] = {
            {three + '\x1A', {"a", "b", "c"}, ""},
            {patched(three, 4, hex("01")) + '\x1A',
             {"a", "b", "c"},
             "dogo.dbf: в заголовке файла указано записей: 1, а в нем их 3; прочитаны все 3."},
            {patched(three, 4, hex("00")), {"a", "b", "c"}, "указано записей: 0, а в нем их 3"},
            {patched(three, 4, hex("02")).chopped(1),
             {"a", "b"},
             "dogo.dbf: после 2 записей, указанных в заголовке файла, в нем еще 2 байт, которые не читаются как целые записи"},
            {patched(three, 4, hex("01")) + QByteArray(3, '\0'), {"a"}, "в нем еще 9 байт"},
        };
        Installation here;
        for (const auto& c : cases) {
            const RestoreNotes notes = here.restoreFrom(here.source({{"dogo.dbf", c.file}}));
            QCOMPARE(here.select("SELECT sdog FROM dogo"), c.rows);
            // One remark for a file that disagrees with its header and none for a sound one. The
            // check of the text below would pass with an empty remark, so it could not show this
            // alone.
            QCOMPARE(notes.notes.remarks.size(), c.remark.isEmpty() ? 0 : 1);
            QVERIFY2(messageOf(notes).contains(c.remark), qPrintable(messageOf(notes)));
        }
    }

    // Each file is laid out as its kind of writer lays it out, and read back value for value.
    void tableFilesAreReadByTheirRealLayout()
    {
        // The last byte is А in Windows-1251, so the expected text ends in А only if all 300 bytes
        // were read as one field.
        const QByteArray wide = QByteArray(299, 'x') + "\xC0";
        const std::vector<FileField> plain{{"NNN", 'N', 3}, {"SDOG", 'C', 6}, {"DDT", 'D', 8}};
        // Gives the plain fields other flag bytes, one for each field in order; the vector passed
        // has to be as long as the field list.
        const auto flagged = [&](std::vector<int> flags) {
            std::vector<FileField> fields = plain;
            for (size_t at = 0; at < fields.size(); ++at)
                fields[at].flags = flags[at];
            return fields;
        };
        // The same record in two code pages, so that a case may use either mark. A wrong width or
        // a wrong start of the records would shift the date, which comes last.
        const std::vector<QByteArrayList> ours{{"7", "\xA8\xE6", "20090301"}};
        const std::vector<QByteArrayList> dos{{"7", "\xA6\xE3\xE0", "20090301"}};
        // The field list of three fields ends at byte 128.
        const auto endedByZero = [](const QByteArray& file) { return patched(file, 128, hex("00")); };
        // The decimals of a text field count as the high byte of its width only if the record
        // length agrees: 300 is 1 * 256 + 44, but 6 with decimals 2 would be 518, while the record
        // has just 18 bytes. The flag byte 0x17 includes the bits 1 and 2 that would make a field
        // hidden and nullable in Visual FoxPro; in a dBase III file they must do neither, or the
        // text would be missing.
        const struct {
            const char* layout;
            QByteArray file;
            QString row;
        } cases[] = {
            {"a FoxPro 2 text field 300 wide, its high byte in the decimals",
             tableFile({{"NNN", 'N', 3}, {"SDOG", 'C', 300, 1}, {"DDT", 'D', 8}}, {{"7", wide, "20090301"}},
                       '\xC9', '\xF5'),
             "7|" + QString(299, 'x') + "А|2009-03-01"},
            {"decimals of a text field that the record length does not confirm",
             tableFile({{"NNN", 'N', 3}, {"SDOG", 'C', 6, 2}, {"DDT", 'D', 8}}, ours, '\xC9', '\xF5'),
             "7|Ёж|2009-03-01"},
            {"dBase III, unmarked DOS text, 0x17 in every field's reserved byte",
             tableFile(flagged({0x17, 0x17, 0x17}), dos, '\0', '\x03'), "7|жур|2009-03-01"},
            {"dBase III, 0x17 in one field's reserved byte",
             tableFile(flagged({0, 0x17, 0}), dos, '\x65', '\x03'), "7|жур|2009-03-01"},
            {"FoxPro 2, the hidden flag in the reserved byte",
             tableFile(flagged({0, 1, 0}), ours, '\xC9', '\xF5'), "7|Ёж|2009-03-01"},
            {"Visual FoxPro, a field marked as the system's that is not its null flags",
             tableFile(flagged({0, 1, 0}), ours), "7|Ёж|2009-03-01"},
            {"dBase III, the field list ended by a zero", endedByZero(tableFile(plain, ours, '\xC9', '\x03')),
             "7|Ёж|2009-03-01"},
            {"Visual FoxPro, the field list ended by a zero before the container's path",
             endedByZero(tableFile(plain, ours)), "7|Ёж|2009-03-01"},
        };
        Installation here;
        for (const auto& c : cases) {
            const RestoreNotes notes = here.restoreFrom(here.source({{"dogo.dbf", c.file}}));
            QVERIFY2(here.select("SELECT nnn, sdog, ddt FROM dogo") == QStringList{c.row}, c.layout);
            // These layouts are ordinary for their writers, so reading them must not leave a
            // remark either.
            QVERIFY2(notes.notes.isEmpty(), c.layout);
        }
    }

    // A memo or object whose block lies in the memo file's header or past its end is as plain to see
    // empty as an impossible date.
    void memosThatAreNotThereAreLeftEmptyAndListed()
    {
        // With blocks of 64 bytes the header of 512 covers blocks 0 to 7, so 1 and 2 point into
        // it, and 0xFFFFFFFF lies far past the end. Blocks 8 and 10 exist. The blank SDOG of the
        // third record refers to nothing and is not noted, which leaves three notes.
        const std::vector<FileField> fields{{"NNN", 'N', 3}, {"SDOG", 'M', 4}, {"FOTO", 'G', 4}};
        const std::vector<QByteArrayList> records{{"1", hex("08000000"), hex("01000000")},
                                                  {"2", hex("02000000"), hex("0A000000")},
                                                  {"3", "", hex("FFFFFFFF")}};
        Installation here;
        const RestoreNotes notes =
            here.restoreFrom(here.source({{"dogo.dbf", tableFile(fields, records)},
                                          {"dogo.fpt", memoFile({"first", "second", hex("00FF20")})}}));
        // The other fields of the same records are still taken: record 1 keeps its memo and record
        // 2 its object.
        QCOMPARE(here.select("SELECT nnn, sdog, foto FROM dogo"),
                 QStringList({"1|first|", "2||00ff20", "3||"}));

        const QString message = messageOf(notes);
        QVERIFY2(message.contains(
                     "Поля, которые ссылаются на блоки файла примечаний, которых в нем нет, оставлены "
                     "пустыми (3; в кавычках номер блока):\ndogo, запись № 1, поле foto: «1»\n"
                     "dogo, запись № 2, поле sdog: «2»\ndogo, запись № 3, поле foto: «4294967295»\n"),
                 qPrintable(message));
        const QStringList lines = QString::fromUtf8(readFile(notes.file)).split("\r\n");
        // The same form of list as for dates, with its own heading and the block's number in place
        // of the value.
        QCOMPARE(lines.mid(2, 4),
                 QStringList({"Ссылки на блоки файла примечаний (.fpt), которых в нем нет: в базе эти поля "
                              "оставлены пустыми.",
                              "", "Таблица\tЗапись\tПоле\tНомер блока\tФайл",
                              "dogo\t1\tfoto\t«1»\t" +
                                  QDir::toNativeSeparators(here.root.filePath("source1/dogo.dbf"))}));
    }

    // The table prdls takes its columns from the file that it was restored from, so a second
    // source has to replace the columns and not add to them. The columns must also come through a
    // backup unchanged.
    void carriedTableTakesTheFieldsOfEachSource()
    {
        Installation here;
        here.restoreFrom(here.source({{"prdls.dbf", tableFile({{"OLD", 'C', 1}}, {{"x"}})}}));
        // Two of the names are those of columns that the program itself keeps in a table, and the
        // third is an SQL keyword. The number has 19 digits, more than a double can hold, so it
        // comes back whole only if it is never made into one.
        const std::vector<FileField> fields{{"RECNO", 'N', 2}, {"DELETED", 'L', 1}, {"ORDER", 'N', 20, 4}};
        here.restoreFrom(
            here.source({{"prdls.dbf", tableFile(fields, {{"77", "T", "123456789012345.6789"}})}}));

        Installation there;
        there.restoreFrom(here.backUp());
        const QString values = "SELECT recno, [recno#], [deleted#], [order] FROM prdls";
        // Record numbers go on after a restore: the row from the first source had 1, so this one
        // gets 2, while the fresh installation starts at 1. The file's own RECNO of 77 stays apart
        // as recno#.
        QCOMPARE(here.select(values), {"2|77|1|123456789012345.6789"});
        QCOMPARE(there.select(values), {"1|77|1|123456789012345.6789"});
        QVERIFY(!here.select("SELECT name FROM pragma_table_info('prdls')").contains("old"));
        // The database has to open again with a table whose columns came from a file.
        here.start();
    }

    // Rows of preddog are carried into prdofis, numbered on from the counter in lnn27. Restoring
    // the same source again must add nothing, yet two equal rows in one source are two records and
    // both are kept.
    void migrationCarriesNoRowTwice()
    {
        Installation here;
        const std::vector<FileField> fields{{"NREG", 'N', 3}, {"FOTO1", 'C', 5}};
        // Every source has the counter at 10 unless that line changes, so any higher counter in
        // the results comes from the rows already carried. The text lists the rows of prdofis and,
        // after the comma, the counter.
        const auto restoreWith = [&](const std::vector<QByteArrayList>& rows, Files more = {}) {
            more["preddog.dbf"] = tableFile(fields, rows);
            more["lnn27.dbf"] = tableFile({{"PN", 'N', 3}}, {{"10"}});
            here.restoreFrom(here.source(more));
            return here.select("SELECT dopn, nnreg, foto1 FROM prdofis").join(' ') + ", " +
                   here.select("SELECT pn FROM lnn27").join(' ');
        };
        // Three rows take 11, 12 and 13, the two equal ones included, and the counter ends at 13.
        QCOMPARE(restoreWith({{"2", "b"}, {"1", "a"}, {"1", "a"}}), "11|2|b 12|1|a 13|1|a, 13");
        // The source's counter of 10 must not win here: the next new row would get 11 again.
        QCOMPARE(restoreWith({{"2", "b"}, {"1", "a"}, {"1", "a"}}), "11|2|b 12|1|a 13|1|a, 13");
        // Equal rows are matched one for one: both "1, a" rows find theirs, and the new "3" takes
        // 14. The row "2, b" is no longer in the source but stays.
        QCOMPARE(restoreWith({{"3", ""}, {"1", "a"}, {"1", "a"}}), "11|2|b 12|1|a 13|1|a 14|3|, 14");
        const QByteArray own =
            tableFile({{"DOPN", 'N', 1}, {"NNREG", 'N', 1}, {"FOTO1", 'C', 1}}, {{"5", "6", "z"}});
        // When the source has a prdofis of its own, that table replaces the carried rows, nothing
        // is carried from preddog, and the counter is the source's.
        QCOMPARE(restoreWith({{"1", "a"}}, {{"prdofis.dbf", own}}), "5|6|z, 10");
    }

    // A counter that lags behind the numbers in use would hand out one of them again, so a restore
    // raises it above the largest that it finds, also where the number is kept as text or in
    // another table.
    void countersAndOneRecordTablesAreMadeSound()
    {
        Installation here;
        // lastn11 says 5 while a counterparty has 40, so the next number is 41. lastn13 has no
        // record at all and spbank goes up to 12, written as text, so the next is 13. The only
        // record of nast is deleted, which would leave the table without the one record that the
        // program reads.
        here.restoreFrom(here.source({{"prdspka.dbf", tableFile({{"NPOR", 'N', 3}}, {{"40"}})},
                                      {"spbank.dbf", tableFile({{"NN", 'C', 3}}, {{" 12"}, {"9"}})},
                                      {"lastn11.dbf", tableFile({{"PN", 'N', 3}}, {{"5"}})},
                                      {"lastn13.dbf", tableFile({{"PN", 'N', 3}}, {})},
                                      {"nast.dbf", tableFile({{"KL", 'L', 1}}, {{"T", "*"}})}}));
        QCOMPARE(here.database->drawNumber(lastn11), 41);
        QCOMPARE(here.database->drawNumber(lastn13), 13);
        QVERIFY(here.database->first(nast)[nast.kl1]);

        // The contracts of a deleted counterparty keep its number in use.
        here.restoreFrom(here.source({{"dogo.dbf", tableFile({{"NNN", 'N', 3}}, {{"70"}})}}));
        QCOMPARE(here.database->drawNumber(lastn11), 71);
        // This time the largest number, 90, stands in a text field of the counterparty itself and
        // not in spbank.
        here.restoreFrom(here.source(
            {{"prdspka.dbf", tableFile({{"NPOR", 'N', 3}, {"NBANK", 'C', 10}}, {{"1", "        90"}})}}));
        QCOMPARE(here.database->drawNumber(lastn13), 91);
    }

    // A source that lacks some tables of counterparties' items replaces the counterparties all the same: the
    // items in those tables go with them, and so do their files, unless their extension is one that a restore
    // leaves. The notes say which tables and why.
    void itemTablesThatTheSourceLacksGoWithTheReplacedCounterparties()
    {
        // Gives counterparty 1 one live and one deleted item in each of six registers, two
        // contracts and a row in sot, with a file for each register item and contract. The file
        // own.pdf belongs to no record and must never leave with the items.
        const auto fill = [](Installation& here) {
            appendCounterparty(*here.database, {});
            Files files{{"kdoks/own.pdf", "nobody's"}};
            // The first two letters of these six table names differ, so no two tables share a file
            // name.
            for (const RegisterTable* table : {&ustav, &uchdog, &licens, &balans, &for2, &proch}) {
                const QString stem = "file1" + table->name.left(2);
                here.database->append(*table,
                                      {{table->nnn, 1}, {table->dopn, 1}, {table->pdf, stem + "1.jpg"}});
                here.database
                    ->append(*table, {{table->nnn, 1}, {table->dopn, 2}, {table->pdf, stem + "2.pdf"}})
                    .remove();
                files["kdoks/" + stem + "1.jpg"] = files["kdoks/" + stem + "2.pdf"] = table->name.toUtf8();
            }
            // The sixth character is the item's number: dog1s1.rtf belongs to item 1 and
            // dog1s2.docx to item 2. The two extensions are treated differently when the items go.
            for (const char* text : {"dog1s1.rtf", "dog1s2.docx"}) {
                here.database->append(dogo, {{dogo.nnn, 1}, {dogo.dopn, text[5] - '0'}, {dogo.pdf, text}});
                files[QString("kdoks/") + text] = "dogo";
            }
            here.database->append(sot, {{sot.idd, 1}, {sot.nnn, 1}});
            putFiles(here.pth, files);
        };
        const QString why =
            "относились к контрагентам, которых заменили восстановленные данные, и оказались бы "
            "у тех, кто теперь носит те же номера. Поэтому эти записи удалены, а их файлы "
            "убраны из папки kdoks, как и прочие замененные документы. Если эти записи нужны, "
            "восстановите данные из копии, в которой эти таблицы есть.";
        const QByteArray counterparty = tableFile({{"NPOR", 'N', 3}, {"NAMEK", 'C', 5}}, {{"1", "Novyj"}});
        // The folder is made by a function because a source has to lie inside the installation
        // that the loop creates. The counts that the user is told cover live items: each register
        // held two rows, one of them deleted, and is told as 1.
        const struct {
            const char* source;
            std::function<QString(Installation&)> folder;
            QStringList emptied;
            QString told;
            QStringList listed;
        } cases[] = {
            {"an earlier version with two registers",
             [](Installation&) { return sampleFolder(); },
             {"uchdog", "balans", "for2", "proch"},
             "В выбранной папке нет таблиц uchdog, balans, for2, proch. Их прежние записи (uchdog: 1, balans: 1, "
             "for2: 1, proch: 1) " +
                 why,
             {"uchdog\t1", "balans\t1", "for2\t1", "proch\t1"}},
            {"counterparties alone, without documents",
             [&](Installation& here) {
                 return here.source({{"prdspka.dbf", counterparty}});
             },
             {"sot", "dogo", "ustav", "uchdog", "licens", "balans", "for2", "proch"},
             "В выбранной папке нет таблиц sot, dogo, ustav, uchdog, licens, balans, for2, proch. Их прежние "
             "записи (sot: 1, dogo: 2, ustav: 1, uchdog: 1, licens: 1, balans: 1, for2: 1, proch: 1) " +
                 why,
             {"sot\t1", "dogo\t2", "ustav\t1", "uchdog\t1", "licens\t1", "balans\t1", "for2\t1", "proch\t1"}},
            {"one register without counterparties",
             [](Installation& here) {
                 return here.source({{"kbase/ustav.dbf", tableFile({{"NNN", 'N', 3}}, {{"1"}})}});
             },
             {},
             "",
             {}},
        };
        for (const auto& c : cases) {
            qInfo("%s", c.source);
            Installation here;
            fill(here);
            const QString source = c.folder(here);
            // Counts rows without a condition on deleted, so a table is empty only if its deleted
            // items have gone too.
            const auto emptyTables = [&] {
                QStringList tables;
                for (const CounterpartyLink& link : counterpartyLinks()) {
                    if (here.select("SELECT count(*) FROM " + link.table->name) == QStringList("0"))
                        tables << link.table->name;
                }
                return tables;
            };
            QCOMPARE(emptyTables(), QStringList());

            // A restore that fails after the files have gone brings them back with the rows.
            const QStringList before = here.state();
            // A folder with the name of a document that the source brings: the file cannot be put
            // there, so the restore fails.
            makeFolder(here.pth + "photos/taken.jpg");
            const QString failed = failureOf([&] {
                here.restoreFrom(here.source({{"prdspka.dbf", counterparty}, {"photos/taken.jpg", ""}}));
            });
            QVERIFY2(failed.contains("taken.jpg"), qPrintable(failed));
            // Has to go before the restore that is meant to succeed. It does not affect the
            // comparison of states, since state lists files and not folders.
            QDir(here.pth + "photos/taken.jpg").removeRecursively();
            QCOMPARE(here.state(), before);

            const RestoreNotes notes = here.restoreFrom(source);
            QCOMPARE(emptyTables(), c.emptied);
            if (c.emptied.isEmpty()) {
                QVERIFY(notes.notes.isEmpty());
                // The source brings no counterparties here, so the items still have their owners:
                // both the live and the deleted row of uchdog stay.
                QCOMPARE(here.select("SELECT count(*) FROM uchdog"), {"2"});
                continue;
            }
            QVERIFY2(
                messageOf(notes).startsWith("Перенос данных завершен, но часть прежних данных удалена.\n\n" +
                                            c.told + "\n\nСписок записан в файл "),
                qPrintable(messageOf(notes)));
            const QStringList lines = QString::fromUtf8(readFile(notes.file)).split("\r\n");
            const QStringList told{"Таблицы, которых нет в выбранной папке: их прежние записи " + why, "",
                                   "Таблица\tУдалено записей"};
            // Compares everything to the end of the file, so no other section may follow; the
            // empty string comes from the line end after the last row.
            QCOMPARE(lines.mid(2), told + c.listed + QStringList{""});
            // The sample brings documents of its own, so kdoks must match it exactly and own.pdf
            // is replaced with the rest.
            if (source == sampleFolder()) {
                QCOMPARE(filesBelow(here.pth + "kdoks"), filesBelow(sampleFolder() + "/kdoks"));
            } else {
                // The source has no documents: only the files of the items that went leave.
                QCOMPARE(filesBelow(here.pth + "kdoks"),
                         Files({{"dog1s1.rtf", "dogo"}, {"own.pdf", "nobody's"}}));
            }
        }
    }

    // Rows of an earlier version may stand out of the order of their numbers, or repeat an earlier item's
    // number. The restore gives a repeated number anew; an add takes the number after the last row's unless a
    // live item of its owner holds it, and then the number after the largest.
    void itemsOfAnEarlierVersionNeverShareANumber()
    {
        // In the first case the last row has 1, but 2 is taken, so the next is 3, after the
        // largest. In the second the last row has 2 and 3 is free, so it is 3 although 5 exists.
        // In the fourth the 3 belongs to another owner and does not count. In the last, owner 1
        // has 1 three times and 2 once: the repeats become 3 and 4, after the largest number, and
        // the next is 5.
        const struct {
            std::vector<QByteArrayList> rows;
            QString stored; // owner and number, in record order
            qint64 next;
            bool repeated = false;
        } cases[] = {
            {{{"1", "2"}, {"1", "1"}}, "1|2 1|1", 3},
            {{{"1", "5"}, {"1", "2"}}, "1|5 1|2", 3},
            {{{"1", "1"}, {"1", "3"}, {"1", "2"}}, "1|1 1|3 1|2", 4},
            {{{"1", "2"}, {"1", "1"}, {"2", "3"}}, "1|2 1|1 2|3", 3},
            {{{"1", "1"}, {"2", "1"}, {"1", "1"}, {"1", "2"}, {"1", "1"}}, "1|1 2|1 1|3 1|2 1|4", 5, true},
        };
        Installation here;
        for (const auto& c : cases) {
            // The same rows go into a register and into the contracts, since both have to follow
            // the same rule.
            const QByteArray items = tableFile({{"NNN", 'N', 3}, {"DOPN", 'N', 3}}, c.rows);
            const RestoreNotes notes = here.restoreFrom(here.source(
                {{"prdspka.dbf", tableFile({{"NPOR", 'N', 3}, {"NAMEK", 'C', 5}}, {{"1", "Alfa"}})},
                 {"kbase/ustav.dbf", items},
                 {"dogo.dbf", items}}));
            QCOMPARE(here.select("SELECT nnn, dopn FROM ustav").join(' '), c.stored);
            QCOMPARE(here.select("SELECT nnn, dopn FROM dogo").join(' '), c.stored);
            // One entry for each table and not for each record: two tables were renumbered, and
            // each entry counts 2 records.
            QCOMPARE(notes.notes.renumbered.size(), c.repeated ? 2 : 0);
            const auto owner = Owner::of(*here.database, here.database->list(liveCounterparties()).front());
            QCOMPARE(appendRegisterItem(*here.database, ustav, *owner)[ustav.dopn], c.next);
            QCOMPARE(appendContract(*here.database, *owner)[dogo.dopn], c.next);
            // A second add has to see the first one's number. In the second case that is 3 and
            // then 4, still below the 5 in use.
            QCOMPARE(appendRegisterItem(*here.database, ustav, *owner)[ustav.dopn], c.next + 1);
            if (c.repeated)
                QVERIFY2(
                    messageOf(notes).contains(
                        "Перенос данных завершен, но не все перенесено так, как было в файлах.\n\nПункты, "
                        "номер которых повторял номер более раннего пункта того же контрагента (dogo: 2, "
                        "ustav: 2), получили новые номера, следующие за наибольшим номером пункта того же "
                        "контрагента, чтобы файлы, которые к ним прикрепят, не заменяли файлов другого "
                        "пункта с тем же номером."),
                    qPrintable(messageOf(notes)));
        }
    }

    // The folder and the extension decide what a restore takes, replaces or leaves. Here .pdf in
    // kdoks and .dot in shabl are replaced, while .rtf, .dotx and files in subfolders stay unless
    // a new file takes their name.
    void documentsFollowTheirLists()
    {
        Installation here;
        // "Both.RTF" is there to meet "both.rtf" from the source: names that differ only in case
        // are one document, so the old file must go and not lie beside the new one.
        putFiles(here.pth, {{"shvx0.dot", "own"},
                            {"kdoks/gone.PDF", "old"},
                            {"kdoks/stays.rtf", "old"},
                            {"kdoks/Both.RTF", "old"},
                            {"kdoks/sub/a.pdf", "old"},
                            {"photos/a.jpg", "old"},
                            {"shabl/gone.dot", "old"},
                            {"shabl/stays.dotx", "old"}});
        const auto documents = [&] {
            Files files = filesBelow(here.pth);
            // Drops files directly in the data folder, such as the database, whose content is not
            // compared here.
            files.removeIf([](const auto& file) { return !file.key().contains('/'); });
            return files;
        };
        // The source's sub/b.pdf and doks/a.pdf are not taken: the first lies in a subfolder, and
        // the second has an extension that is not taken from doks. A file without an extension is
        // taken from kdoks.
        const QString source = here.source({{"KDOKS/both.rtf", "new"},
                                            {"KDOKS/bare", "new"},
                                            {"KDOKS/sub/b.pdf", "new"},
                                            {"doks/a.docx", "new"},
                                            {"doks/a.pdf", "new"},
                                            {"shabl/SHVX0.DOT", "new"}});
        here.restoreFrom(source);
        // The template shvx0.dot holds "own", the content of the file in the data folder, and not
        // the source's "new".
        QCOMPARE(documents(), Files({{"kdoks/stays.rtf", "old"},
                                     {"kdoks/both.rtf", "new"},
                                     {"kdoks/bare", "new"},
                                     {"kdoks/sub/a.pdf", "old"},
                                     {"photos/a.jpg", "old"},
                                     {"doks/a.docx", "new"},
                                     {"shabl/stays.dotx", "old"},
                                     {"shabl/shvx0.dot", "own"}}));

        // A letterhead changed in shabl has to survive a restore whose source has none.
        putFiles(here.pth, {{"shabl/shvx0.dot", "letterhead"}});
        here.restoreFrom(here.source({}));
        QCOMPARE(documents()["shabl/shvx0.dot"], "letterhead");

        // With both copies gone, the restore has to supply the template built into the program.
        QFile::remove(here.pth + "shvx0.dot");
        QFile::remove(here.pth + "shabl/shvx0.dot");
        here.restoreFrom(here.source({}));
        QCOMPARE(documents()["shabl/shvx0.dot"], readFile(":/templates/shvx0.dot"));
    }

    // Spoils one property of a sound source at a time. The message has to name the file and the
    // cause, and neither rows nor documents may change, even those that come from the sound files
    // beside it.
    void refusedSourceIsNamedAndChangesNothing()
    {
        const std::vector<FileField> fields{{"KOD", 'N', 3}, {"PRIM", 'M', 4}};
        // Two fields make the header 32 + 64 + 1 + 263 = 360 bytes, followed by one record of 8.
        // The offsets patched below follow from this: 0 version, 4 record count, 10 record length,
        // 29 code page, 43 and 75 the types of the two fields, 64 the second entry, 360 the
        // deletion mark, 361 the first field.
        const QByteArray table = tableFile(fields, {{"1", hex("08000000")}});
        const QByteArray memos = memoFile({"text"});
        const auto withTable = [&](const QByteArray& bytes) {
            return Files{{"tovar.dbf", bytes}, {"tovar.fpt", memos}};
        };
        const auto withMemos = [&](const QByteArray& bytes) {
            return Files{{"tovar.dbf", table}, {"tovar.fpt", bytes}};
        };
        // In the memo file byte 7 is the low byte of the block size, and 516 begins the length of
        // block 8, right after the block's four bytes of type. A length that runs past the end
        // refuses the file, unlike a reference to a block that is not there, which only leaves the
        // field empty. In the second list, dBase7Table with version 0x03 has the first byte of a
        // dBase III table, so it can be told only by its layout.
        const std::pair<Files, QString> cases[] = {
            {withTable(""), "tovar.dbf: файл поврежден"},
            {withTable(table.chopped(1)), "tovar.dbf: файл поврежден, он обрезан"},
            {withTable(patched(table, 4, hex("FFFFFFFF"))), "обрезан"},
            {withTable(patched(table, 10, hex("0200"))), "длина записи"},
            {withTable(patched(table, 43, "T")), "поле № 1"},
            {withTable(patched(table, 360, QByteArray(8, '\0'))),
             "tovar.dbf: файл поврежден, не читается запись № 1: она начинается байтом 0x00, а не пробелом или «*»"},
            {withTable(patched(table, 64, QByteArray(32, '\0'))),
             "tovar.dbf: файл поврежден, список полей не закончен: поле № 2 не имеет имени"},
            {{{"tovar.dbf", tableFile({{"PRIM", 'M', 10}}, {{"one"}}, '\xC9', '\xF5')}, {"tovar.fpt", memos}},
             "tovar.dbf: файл поврежден, не читается запись № 1: в поле PRIM вместо номера блока в файле "
             "примечаний стоит «one»"},
            {withTable(patched(table, 361, "one")), "значение поля kod"},
            {{{"tovar.dbf", table}}, "tovar.fpt: файл не найден"},
            {withMemos(patched(memos, 7, hex("00"))), "tovar.fpt: файл поврежден"},
            {withMemos(patched(memos, 516, hex("FFFFFFF0"))),
             "tovar.fpt: файл поврежден, он обрезан: блок 8, на который ссылается поле PRIM записи № 1, "
             "выходит за его конец"},
        };
        // Files that are whole, but not to be taken.
        const std::pair<Files, QString> refusals[] = {
            {withTable(patched(table, 0, hex("02"))),
             "tovar.dbf: это таблица FoxBASE, а такие таблицы программа не читает"},
            {withTable(patched(table, 0, hex("FB"))), "таблица FoxBASE"},
            {withTable(patched(table, 0, hex("04"))), "таблица dBase IV без файла примечаний"},
            {withTable(patched(table, 0, hex("83"))), "таблица dBase III с файлом примечаний .dbt"},
            {withTable(patched(table, 0, hex("8B"))), "таблица dBase IV с файлом примечаний"},
            {withTable(patched(table, 0, hex("CB"))), "таблица dBase IV с файлом примечаний"},
            {withTable(patched(table, 0, hex("43"))), "таблица dBase IV SQL"},
            {withTable(patched(table, 0, hex("63"))), "таблица dBase IV SQL"},
            {withTable(patched(table, 0, hex("8C"))), "таблица dBase 7"},
            {withTable(dBase7Table('\x8C')),
             "tovar.dbf: это таблица dBase 7, а такие таблицы программа не читает"},
            {withTable(dBase7Table('\x04')),
             "tovar.dbf: это таблица dBase 7, а такие таблицы программа не читает"},
            {withTable(dBase7Table('\x03')),
             "tovar.dbf: это таблица dBase 7, а такие таблицы программа не читает"},
            {withTable(tableFile({}, {{}, {}})),
             "tovar.dbf: в нем нет ни одного поля, и переносить из него нечего"},
            {withTable(patched(table, 0, "?")),
             "это не файл таблицы: вид, обозначенный в его первом байте (0x3F), программе неизвестен"},
            {withTable(patched(table, 29, "?")),
             "его кодировка (отметка 0x3F в заголовке) программе неизвестна"},
            {withTable(patched(table, 64, hex("4B4F4400"))),
             "tovar.dbf: в нем два поля с именем KOD (№ 1 и № 2), и какое из них переносить, неизвестно"},
            {withTable(patched(table, 75, "@")),
             "поле № 2 (PRIM) имеет тип «@», а поля такого типа программа не читает"},
            {{{"prdspka.dbf", tableFile({{"NAMEK", 'C', 9}, {"INN", 'C', 9}}, {{"чужой"}})}},
             "prdspka.dbf не подходит для таблицы prdspka: в нем нет поля npor, по которому узнаются ее записи"},
            {{{"login.dbf",
               tableFile({{"NAME", 'C', 20}, {"LEVEL", 'N', 1}}, {{"France", "2"}, {"Chad", "2"}})}},
             "login.dbf не подходит для таблицы login: в нем нет поля userid, по которому узнаются ее записи"},
            {{{"sot.dbf",
               tableFile({{"NAME", 'C', 9}, {"EMAIL", 'C', 20}}, {{"Smith", "smith@example.org"}})}},
             "sot.dbf не подходит для таблицы sot: в нем нет поля idd, которым ее записи связаны с контрагентом"},
            {{{"kbase/ustav.dbf", tableFile({{"NF", 'C', 3}, {"NAMEF", 'C', 9}}, {{"1", "Устав"}})}},
             "ustav.dbf не подходит для таблицы ustav: в нем нет поля nnn, которым ее записи связаны с контрагентом"},
            {{{"spbank.dbf", tableFile({{"NUMBER", 'N', 3}}, {{"1"}})}},
             "spbank.dbf не подходит для таблицы spbank: в нем нет ни одного ее поля"},
            {{{"prdspka.dbf", tableFile({{"NPOR", 'C', 9}}, {{"1,200.00"}})}},
             "prdspka.dbf: в записи № 1 значение поля npor не подходит к его типу: «1,200.00»"},
            {{{"prdls.dbf", tableFile({{"A\xCE", 'C', 1}}, {{"x"}}, '\x65')}},
             "prdls.dbf: имя поля «a╬» нельзя сохранить в резервной копии"},
        };
        // Starts from a filled installation, so that rows or documents lost on the way would show
        // in the state.
        Installation here;
        here.restoreFrom(sampleFolder());
        const QStringList before = here.state();
        // Adds a sound table and a new document to each bad source. If the restore wrote anything
        // before it met the bad file, one of them would appear in the state.
        const auto refusesWith = [&](Files files, const QString& cause, bool mayBeDamage) {
            files["dogo.dbf"] = tableFile({{"NNN", 'N', 3}}, {{"1"}});
            files["kdoks/new.pdf"] = "new";
            const QString message = failureOf([&, source = here.source(files)] { here.restoreFrom(source); });
            QVERIFY2(message.contains(cause), qPrintable(cause + " <> " + message));
            // A whole file of a kind that the program does not read must not be called damaged, or
            // the user would look for the fault in the disk or the copy.
            QVERIFY(mayBeDamage || !message.contains("поврежден"));
            QCOMPARE(here.state(), before);
        };
        for (const auto& [files, cause] : cases)
            refusesWith(files, cause, true);
        for (const auto& [files, cause] : refusals)
            refusesWith(files, cause, false);
    }

    // A folder that holds the program's own container is restored from that database and not from
    // table files, so its schema, its values and its very format have to be checked before
    // anything is taken from it.
    void containerOfOursIsNotTrusted()
    {
        using Spoil = std::function<void(const QString& container)>;
        const auto running = [](const QStringList& statements) -> Spoil {
            // Captures by value, since the function returned is called long after the list of
            // statements passed in has gone.
            return [=](const QString& path) {
                Connection connection(path, Connection::Access::ReadWrite);
                for (const QString& sql : statements)
                    connection.execute(sql);
            };
        };
        // The view has the name and some columns of a table but yields rows without end, so it
        // must be refused before it is read through. The others are text in a counter, an unknown
        // schema version, a file cut to 30000 bytes, and one that is no database.
        const Spoil cases[] = {
            running({"DROP TABLE sot",
                     "CREATE VIEW sot AS WITH RECURSIVE n(recno, deleted, idd) AS"
                     " (SELECT 1, 0, 1 UNION ALL SELECT recno + 1, 0, 1 FROM n) SELECT * FROM n"}),
            running({"UPDATE lastn11 SET pn = 'many'"}),
            running({"PRAGMA user_version = 99"}),
            [](const QString& path) { replaceFile(path, readFile(path).left(30000)); },
            [](const QString& path) { replaceFile(path, "overwritten"); },
        };
        Installation here;
        here.restoreFrom(sampleFolder());
        const QStringList before = here.state();
        for (const Spoil& spoil : cases) {
            Installation other;
            // Closes the database first, so that the file is changed and replaced with no
            // connection of this test on it.
            other.database.reset();
            spoil(other.pth + "dorve.dbc");
            QVERIFY(!failureOf([&] { here.restoreFrom(other.pth); }).isEmpty());
            QCOMPARE(here.state(), before);
        }
    }

    // More than one row may take: it is refused as too long, with its table, record and field.
    void valueTooLongToTakeIsNamed()
    {
        Installation here;
        const QStringList before = here.state();
        Installation other;
        // A sound record comes first, so the message has to find the number of the second and
        // cannot just name the first.
        other.database->append(dogo, {{dogo.sdog, "первый"}});
        const RecNo second = other.database->append(dogo, {{dogo.ndog, "2"}}).number();
        // 300 << 20 is 314572800 bytes, the 300 МБ of the message and more than the 256 МБ that it
        // gives as the limit. SQL makes the value in place, without the test holding it in memory.
        other.database->connection().execute("UPDATE dogo SET sdog = zeroblob(300 << 20) WHERE recno = ?",
                                             {second});
        other.database.reset();
        const QString said = failureOf([&] { here.restoreFrom(other.pth); });
        QVERIFY2(
            said.contains(QString("dorve.dbc: в таблице dogo запись № %1 слишком длинна: в поле sdog 300 МБ, "
                                  "а запись может занимать не больше 256 МБ")
                              .arg(second)),
            qPrintable(said));
        QCOMPARE(here.state(), before);
    }

    // A record deleted meanwhile is left out of what is made of a list, but a list that a restore replaced
    // is not made into what passes for all of it.
    void listReplacedByARestoreIsRefused()
    {
        Installation here;
        for (int number = 0; number < 3; ++number)
            appendCounterparty(*here.database, {});
        // The list holds record numbers and no rows, so it can grow old: each use has to look the
        // records up again and decide whether a missing one was deleted or replaced.
        const std::vector<RecNo> listed = here.database->list(liveCounterparties());
        here.database->record(prdspka, listed[1]).remove();
        QStringList seen;
        // Reads the same old list each time it is called; seen has to be cleared between calls, as
        // it only grows.
        const auto output = [&] {
            here.database->forEach(prdspka, listed, {&prdspka.npor},
                                   [&](const Row& row) { seen << QString::number(row[prdspka.npor]); });
        };
        output();
        QCOMPARE(seen, QStringList({"1", "3"}));
        // So is one that another workstation's pack then took away: it was deleted, not replaced.
        Database elsewhere(here.pth + "dorve.dbc");
        elsewhere.pack(prdspka);
        seen.clear();
        QCOMPARE(failureOf(output), "");
        QCOMPARE(seen, QStringList({"1", "3"}));
        // The restored table may have rows under the listed numbers, or none. Either way the
        // output would be wrong or short without a sign of it, so this call has to fail.
        restore(elsewhere, here.pth, sampleFolder(), noProgress);
        QVERIFY(
            failureOf(output).contains("пока список был открыт, данные заменены восстановлением из копии"));
    }

    void lockedDatabaseIsReported()
    {
        Installation here;
        const QStringList before = here.state();
        // No waiting, so that the lock is reported at once.
        here.database->connection().setBusyTimeout({});
        Database reader(here.pth + "dorve.dbc");
        const Transaction reading(reader.connection(), Transaction::Intent::Read);
        // A deferred SQLite transaction takes no lock until its first read, so this count makes
        // sure that the reader really holds one while the restore runs.
        reader.count(prdspka);
        QVERIFY(failureOf([&] { here.restoreFrom(sampleFolder()); }).contains("занята"));
        QCOMPARE(here.state(), before);
    }

    // Starting the program settles the documents of a restore that was left unfinished. A start in
    // the middle of a running restore must not do so, since it would move files that the restore
    // is still placing.
    void startDuringARestoreLeavesItAlone()
    {
        Installation here;
        putFiles(here.pth, {{"kdoks/old.pdf", "old"}, {"akts/old.doc", "old"}});
        Database newcomer(here.pth + "dorve.dbc");
        newcomer.connection().setBusyTimeout({});
        int turnedAway = 0;
        // The progress function is called while the restore runs, which gives the newcomer a
        // chance to interfere at each step. Each refusal because the database is busy counts as
        // one.
        here.restoreFrom(sampleFolder(), [&](qint64, qint64) {
            turnedAway += failureOf([&] { settleDocuments(newcomer, here.pth); }).contains("занята") ? 1 : 0;
        });
        // Without this the test would also pass if no call had met the restore at work, and the
        // comparison of files below would prove nothing.
        QVERIFY(turnedAway > 0);
        QCOMPARE(filesBelow(here.pth + "kdoks"), filesBelow(sampleFolder() + "/kdoks"));
    }

    // The rows and the documents have to change together: if one document cannot be placed, the
    // others go back to where they were and the database keeps its old rows.
    void documentThatCannotBePlacedUndoesTheRestore()
    {
        Installation here;
        putFiles(here.pth, {{"kdoks/old.pdf", "old"}, {"akts/old.doc", "old"}});
        // A folder stands where the sample's document of that name has to go, so that file cannot
        // be put in place.
        makeFolder(here.pth + "kdoks/file1s1.bmp");
        const QStringList before = here.state();
        QVERIFY(failureOf([&] { here.restoreFrom(sampleFolder()); }).contains("file1s1.bmp"));
        QCOMPARE(here.state(), before);
    }

#ifdef Q_OS_WIN
    // Windows lets nobody move a file that a program has open.
    void openDocumentUndoesTheRestore()
    {
        // Two old documents, of which just one is held open: the state afterwards must have both,
        // so a.pdf has to come back if it had already been moved.
        Installation here;
        putFiles(here.pth, {{"kdoks/a.pdf", "old"}, {"kdoks/open.doc", "old"}});
        const QStringList before = here.state();
        // Stays open until the test ends, so it also blocks nothing less than the whole restore
        // and its undoing.
        QFile document(here.pth + "kdoks/open.doc");
        QVERIFY(document.open(QIODevice::ReadOnly));
        QVERIFY(failureOf([&] { here.restoreFrom(sampleFolder()); }).contains("open.doc"));
        QCOMPARE(here.state(), before);
    }
#endif
};

// Runs without a GUI application object, so these tests need no display.
QTEST_GUILESS_MAIN(RestoreTest)
#include "restore_test.moc"
