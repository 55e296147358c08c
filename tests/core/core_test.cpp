/*
 * Checks sort keys, dates, sums of money and file helpers by their results alone, with no window
 * and no database. The slots share no state, and the two that touch the disk work in a temporary
 * folder that goes away with its object.
 */
#include "core/dates.h"
#include "core/files.h"
#include "core/money.h"
#include "core/text.h"

#include <QTemporaryDir>
#include <QTest>

using namespace selvinor;

class CoreTest : public QObject
{
    Q_OBJECT

private slots:
    void keysFollowTheRussianAlphabet()
    {
        QStringList names{"яблоко", "Ёлка", " жук", "Ель", "ЕЯ", "арка", "Zeta", "ёж"};
        // Comparing plain bytes leaves the whole order to the key. It must place ё between е and
        // ж, although its code point comes after я, and disregard case and the space before "жук".
        std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
            return sortKey(a).toUtf8() < sortKey(b).toUtf8();
        });
        QCOMPARE(names, QStringList({"Zeta", "арка", "Ель", "ЕЯ", "ёж", "Ёлка", " жук", "яблоко"}));
        QVERIFY(equalIgnoringCase(" ёЖ ", "Ёж"));
        QVERIFY(!equalIgnoringCase("ёж", "жж"));
    }

    void datesFollowTheRegionWithFourDigitYears()
    {
        QCOMPARE(dateFormatOf(QLocale::c()), "dd.MM.yyyy");
        QCOMPARE(dateFormatOf(QLocale("ru_RU")), "dd.MM.yyyy");
        QCOMPARE(dateFormatOf(QLocale("en_US")), "MM/dd/yyyy");
        QCOMPARE(dateFormatOf(QLocale("sv_SE")), "yyyy-MM-dd");
        QCOMPARE(dateText(QDate(2007, 3, 5)), "05.03.2007");
        // An empty date prints as ten characters, like a real one, with only the dots in place.
        QCOMPARE(printedDate({}), "  .  .    ");
        QVERIFY(!parseDate("29.02.2023").isValid());
    }

    void sumsAreWholeKopecks()
    {
        // An empty optional means refused: "1,234" has a third decimal, "12р" a letter, and the
        // last number does not fit in 64 bits. Empty text is a sum of 0, and in ",5" the single
        // decimal counts tens of kopecks.
        const std::pair<QString, std::optional<Kopecks>> cases[] = {{"1 250,5", 125050},
                                                                    {"0.07", 7},
                                                                    {"-3,07", -307},
                                                                    {",5", 50},
                                                                    {"", 0},
                                                                    {"1,234", {}},
                                                                    {"12р", {}},
                                                                    {"99999999999999999999", {}}};
        for (const auto& [text, sum] : cases)
            QVERIFY2(parseMoney(text) == sum, qPrintable(text));
        // The whole part of -50 kopecks is 0 and cannot carry the sign.
        QCOMPARE(moneyText(-50), "-0,50");
        QCOMPARE(moneyText(123456789), "1\u00a0234\u00a0567,89");
        QCOMPARE(parseMoney(moneyText(123456789)), 123456789);
    }

    void unfinishedFileLeavesTheOldOne()
    {
        const QTemporaryDir folder;
        replaceFile(folder.filePath("Скан.JPG"), "old");
        {
            // The braces end the life of the unfinished NewFile before the folder is examined, so
            // whatever its destructor does has happened by then.
            NewFile file(pathIn(folder.path(), "скан.jpg"));
            file.write("new");
            QVERIFY_THROWS_EXCEPTION(Failure, file.copyFrom(folder.filePath("missing")));
        }
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"Скан.JPG"});
        QCOMPARE(readFile(folder.filePath("Скан.JPG")), "old");
    }

    void folderIsKnownUnderAnySpelling()
    {
        const QTemporaryDir root;
        const QString folder = root.filePath("Мой архив"), file = folder + "/a.dbf";
        makeFolder(folder);
        replaceFile(file, "");
        for (const QString& spelling : {folder, folder + '/', folder + "/../Мой архив", QDir::rootPath()})
            QVERIFY2(liesWithin(file, spelling), qPrintable(spelling));
        QVERIFY(!liesWithin(root.path(), folder));
        // Neither path exists, and two absent files must not pass for the same one.
        QVERIFY(!isSameEntry(root.filePath("missing"), root.filePath("absent")));
    }
};

QTEST_GUILESS_MAIN(CoreTest)
#include "core_test.moc"
