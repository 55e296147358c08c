/*
 * Checks the date wording, the books that fill a record, the text prompt and the status routines
 * through the Workstation harness. A script for a window is registered with user.on before the
 * routine that opens it is called, and the outcome is compared after that call returns. Each test
 * builds its own Workstation and adds the records it needs.
 */
#include "harness/workstation.h"
#include "utilities/books.h"
#include "utilities/date_words.h"
#include "utilities/picture_prompt.h"
#include "utilities/status_routines.h"

using namespace selvinor;

namespace {

// Joins the four parts with bars, so one comparison covers them all and an empty part still shows.
QString phrase(const DateWords& words)
{
    return QString("%1|%2|%3|%4").arg(words.ppp).arg(words.nday, words.nmes, words.nyear);
}

} // namespace

class UtilitiesTest : public QObject
{
    Q_OBJECT

private slots:
    void datesInWords()
    {
        // Only the last two digits of the year are worded: 2026 gives "двадцать шестого", and 2000
        // leaves the year empty. An invalid date gives 0 and three empty words.
        const std::pair<QDate, QString> cases[] = {
            {{2011, 11, 11}, "11|одинадцатое|ноября|одинадцатого"},
            {{2019, 1, 19}, "19|девятнадцатое|января|девятнадцатого"},
            {{2020, 2, 20}, "20|двадцатое|февраля|двадцатого"},
            {{2026, 4, 23}, "23|двадцать третье|апреля|двадцать шестого"},
            {{2040, 6, 30}, "30|тридцатое|июня|сорокового"},
            {{1999, 12, 31}, "31|тридцать первое|декабря|девяносто девятого"},
            {{2000, 5, 1}, "1|первое|мая|"},
            {{}, "0|||"},
        };
        for (const auto& [date, words] : cases)
            QCOMPARE(phrase(dateInWords(date)), words);

        Workstation user;
        // The two dates differ in day, month and year, so reading the wrong field would show in
        // either phrase.
        const Record power = user.database().append(
            dover, {{dover.datdov, QDate(2007, 3, 5)}, {dover.podat, QDate(2008, 8, 2)}});
        QCOMPARE(phrase(mes(power)), "5|пятое|марта|седьмого");
        QCOMPARE(phrase(mes1(power)), "2|второе|августа|восьмого");
    }

    void theBookOfSuppliersIsKeptAndFillsItsRecord()
    {
        Workstation user;
        user.start();
        user.database().append(post, {{post.npost, "1"}, {post.post, "Заря"}});
        const Record power = user.database().append(dover);
        user.on("sppost", [&] {
            user.click("Добавить пункт");
            user.type("2");
            user.press(Qt::Key_Return);
            user.type("Восход");
            user.click("Добавить пункт");
            // The answer is given before the click, since the question comes up while the deletion
            // is running. The row deleted is the second, still empty one, so both named suppliers
            // remain.
            user.answer("Да");
            user.click("Удалить пункт");
            QCOMPARE(user.takeMessages(), QStringList("Удалить эту запись?"));
            QCOMPARE(user.gridColumn(1), QStringList({"Заря", "Восход"}));
            user.click("Ввод");
        });
        sppost(user.application().desk(), power);
        QCOMPARE(power[dover.notkg] + power[dover.otkg], "2Восход");
    }

    void theBookOfPersonsCopiesOnlyOnItsButton()
    {
        Workstation user;
        user.start();
        user.database().append(prdspol,
                               {{prdspol.nnn, "7"}, {prdspol.doll, "Юрист"}, {prdspol.famm, "Петров"}});
        const Record target = user.database().append(prdls);
        // Closing the window must leave the record untouched. The same record is used again below,
        // so the filled fields can come only from the button.
        user.on("predspol", [&] { user.closeFront(); });
        predspol(user.application().desk(), target);
        QCOMPARE(target[prdls.fam], "");

        user.on("predspol", [&] { user.click("Ввод"); });
        predspol(user.application().desk(), target);
        QCOMPARE(target[prdls.nfam] + target[prdls.dol] + target[prdls.fam], "7ЮристПетров");
    }

    void thePromptLetsGoOnlyByItsButton()
    {
        Workstation user;
        user.start();
        // Escape and closing are tried first and must leave the prompt open, or the last click
        // would have nothing to press. The spaces around the text must survive.
        user.on("prddfvv", [&] {
            user.type(" Фасад ");
            user.press(Qt::Key_Escape);
            user.closeFront();
            user.click("Далее");
        });
        QCOMPARE(prddfvv(user.application().desk()), " Фасад ");
    }

    // Not beside the other ODBC test, because a process remembers for a while which sources there are.
    void aMissingOdbcSourceIsReported()
    {
        Workstation user;
        user.start();
        // Nothing is written to this path, so it defines no source for sqlprog to open.
        qputenv("ODBCINI", user.outside("odbc.ini").toUtf8());
        QVERIFY(!sqlprog(user.application().desk()));
        QCOMPARE(user.takeMessages(), QStringList("Ошибка!!!"));
    }

    void reindexingAndTheFixedMessagesSpeak()
    {
        Workstation user;
        user.start();
        // The messages are taken once, after all three routines, so the list also fixes their
        // order.
        for (const auto routine : {reind, err1, err18})
            routine(user.application().desk());
        QCOMPARE(
            user.takeMessages(),
            QStringList({"Начата переиндексация базы", "База переиндексирована", "Переиндексация завершена",
                         "В выбранном интервале отсутствуют записи", "Сканер не обнаружен!"}));
    }
};

QTEST_MAIN(UtilitiesTest)
#include "utilities_test.moc"
