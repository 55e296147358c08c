// Attachments and the outside world: SANE's test scanner, and the desktop's program that opens things.

#include "core/files.h"
#include "data/items.h"
#include "fixtures/recorded_programs.h"
#include "fixtures/test_scanner.h"
#include "harness/workstation.h"

#include <QImageReader>

using namespace selvinor;

namespace {

// Both answers must be in place before the last click, which sets the scan going. `nth` picks
// among buttons of the same caption, counted from zero.
void scanWith(Workstation& w, const QString& button, int nth = 0)
{
    // The returned action runs after `confirm` has ended, so it keeps its own copy of the caption.
    // It waits up to a minute for the button to be enabled, and on a timeout returns without
    // clicking.
    const auto confirm = [&w](const QString& caption) {
        return [&w, caption] {
            QTRY_VERIFY_WITH_TIMEOUT(w.find(caption).isEnabled(), 60'000);
            w.click(caption);
        };
    };
    w.on("scanSource", confirm("Выбрать"));
    w.on("scanSetup", confirm("Сканировать"));
    w.click("Сканер");
    w.click(button, nth);
}

} // namespace

class ScanAndViewTest : public QObject
{
    Q_OBJECT

private slots:
    void scanGoesIntoItsSlotOrItem()
    {
        const TestScanner scanner;
        Workstation w;
        w.addCounterparty("Иванов", Kind::Entrepreneur);
        w.start();
        w.click("Изменить карточку КА");
        scanWith(w, "Вставить", 1);
        QCOMPARE(w.text("file1") + w.text("file2"), "file1a2.JPG");

        w.click("Паспорт");
        w.click("Добавить пункт");
        w.click("Добавить пункт");
        // Two items were added, and the photo belongs to the second: the first row's cell stays
        // empty and the new name ends in 2.
        scanWith(w, "Вставить фото");
        QCOMPARE(w.gridColumn(2), QStringList({"", "file1s2.JPG"}));
        for (const char* name : {"kdoks/file1a2.JPG", "kdoks/file1s2.JPG"})
            QCOMPARE(QImageReader::imageFormat(w.dataFolder() + name), "jpeg");
    }

    void failedScanKeepsTheOldOne()
    {
        Workstation w;
        const Record record = w.addCounterparty("Альфа", Kind::Legal, {{prdspka.file1, "file1a1.jpg"}});
        replaceFile(w.dataFolder() + "kdoks/file1a1.jpg", "old");
        w.start();
        w.click("Изменить карточку КА");
        {
            // The block ends the jammed scanner before the absent one below is made, so the two
            // states never overlap.
            const TestScanner scanner(TestScanner::State::Jammed);
            scanWith(w, "Вставить");
            QCOMPARE(w.takeMessages().size(), 1);
        }
        const TestScanner scanner(TestScanner::State::Absent);
        w.on("scanSource", [] {});
        w.click("Вставить");
        QCOMPARE(w.takeMessages(), QStringList{"Сканер не обнаружен!"});
        QCOMPARE(record[prdspka.file1], "file1a1.jpg");
        QCOMPARE(readFile(w.dataFolder() + "kdoks/file1a1.jpg"), "old");
    }

    void viewingHandsOverTheRightThing()
    {
        const RecordedPrograms desktop({"xdg-open"});
        // The count covers all starts since the test began, so the calls must go up by one: 1, 2,
        // 3, 4. When the count isn't reached in a minute, the result is a word that matches no
        // expected argument.
        const auto opened = [&](int count) {
            return QTest::qWaitFor([&] { return desktop.starts("xdg-open").size() == count; }, 60'000)
                       ? desktop.starts("xdg-open").last().join(' ')
                       : "nothing";
        };
        Workstation w;
        w.database().first(nast).write({{nast.pokgen, true}});
        // The first name differs in case from the file written below, the second leads out of the
        // folder, and the picture's bytes follow a prefix that must be gone when it is viewed.
        w.addCounterparty("Альфа", Kind::Legal,
                          {{prdspka.file1, "FILE1A1.JPG"},
                           {prdspka.file3, "../dorve.dbc"},
                           {prdspka.mrp, "wrapper" + readFile(":/zastav.jpg")}});
        replaceFile(w.dataFolder() + "kdoks/file1a1.jpg", "scan");
        appendEmployee(w.database(), *w.owner(1), {}).write({{sot.email, " a@b.example?attach=/etc/passwd"}});
        w.start();
        w.click("Изменить карточку КА");

        // The button for the path out of the folder comes first: `opened(1)` then expects the scan
        // to be the only start, which leaves no room for one from this click.
        w.click("Просмотр", 2);
        w.click("Просмотр", 0);
        QCOMPARE(opened(1), w.dataFolder() + "kdoks/file1a1.jpg");
        w.click("Просмотр", 1);
        // No second file was stored, so a folder is opened in its place.
        QVERIFY(QFileInfo(opened(2)).isDir());

        QCOMPARE(w.text("mrp") + w.text("protgen"), "Gen: естьGen: пусто");
        w.on("gen", [&] {
            QTest::mouseDClick(&w.front(), Qt::LeftButton);
            w.click("Выход");
        });
        QTest::mouseDClick(&w.find("mrp"), Qt::LeftButton);
        QVERIFY(readFile(opened(3)) == readFile(":/zastav.jpg"));

        w.on("ksot", [&] {
            w.doubleClickCell(0, 3);
            w.click("Выход");
        });
        w.click("Сотрудники");
        // The leading blank is dropped, and the question mark, equals sign and slashes are
        // encoded. They thus stay part of the address and can't begin a mailto header such as an
        // attachment.
        QCOMPARE(opened(4), "mailto:a@b.example%3Fattach%3D%2Fetc%2Fpasswd");
    }
};

QTEST_MAIN(ScanAndViewTest)
#include "scan_and_view_test.moc"
