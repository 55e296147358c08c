/*
 * Checks how a user's file is attached to a record: the name it gets, its copy in kdoks,
 * replacing, clearing, and finding the content inside a wrapper. Some tests go through the
 * program's windows, others call AttachmentStore with an Attachment made of a record, the field
 * for the file name and a base name. userFile() creates the source outside the data folder and
 * attached() lists what arrived, so tests can compare the folder with the field.
 */
#include "core/files.h"
#include "harness/workstation.h"
#include "office/attachment_store.h"
#include "office/stored_object.h"

#include <QFileIconProvider>

using namespace selvinor;

namespace {

QString userFile(Workstation& w, const QString& name, const QByteArray& content)
{
    replaceFile(w.outside(name), content);
    return w.outside(name);
}

// "name=content" for each file of kdoks.
QStringList attached(Workstation& w)
{
    QStringList files;
    // Hidden files are included so that a leftover of a broken copy would show up. QDir sorts by
    // name, which gives the expected lists a fixed order.
    for (const QFileInfo& file : QDir(w.dataFolder() + "kdoks").entryInfoList(QDir::Files | QDir::Hidden))
        files << file.fileName() + '=' + readFile(file.filePath());
    return files;
}

} // namespace

class AttachmentsTest : public QObject
{
    Q_OBJECT

private slots:
    void extensionComesFromTheNameAlone()
    {
        // The rule takes the last three characters of the file name whether or not there is a dot
        // among them: REPORT gives "ORT" and data.gz gives ".gz". Only jpeg comes out with four. A
        // shorter name is taken whole, without reaching into the folder part, and a colon becomes
        // an underscore.
        const std::pair<QString, QString> cases[] = {
            {"/a/scan.jpeg", "jpeg"}, {"/a/Scan.PDF", "PDF"}, {"/a/REPORT", "ORT"}, {"/a/data.gz", ".gz"},
            {"/a/x.class", "ass"},    {"/dir.d/xy", "xy"},    {"/a/b.c:d", "c_d"}};
        for (const auto& [path, extension] : cases)
            QCOMPARE(attachmentExtension(path), extension);
    }

    void everyPlaceNamesItsFileByItsOwnRule()
    {
        Workstation w;
        // The next counterparty number follows this one, hence the 57 in the names below.
        w.database().first(lastn11).write({{lastn11.pn, 56}});
        w.addCounterparty("Альфа");
        // The first file attached has to bring the folder back.
        QDir(w.dataFolder()).rmdir("kdoks");
        w.start();
        w.click("Изменить карточку КА");
        w.chooseFile(userFile(w, "скан.jpeg", "slot"));
        // Buttons with the same caption are counted from 0, so 9 is the tenth, which belongs to
        // file10.
        w.click("Вставить", 9);
        QCOMPARE(w.text("file10"), "file57a10.jpeg");

        const QString page = userFile(w, "page.PDF", "item");
        // One source file goes into six books, and only the letter after 57 keeps the copies
        // apart. The contract text shares its letter s with one of them and differs by the prefix
        // dog.
        for (const char* button : {"Устав", "Учредит.Договор", "Лицензии", "Баланс", "Форма №2", "Прочие"}) {
            w.click(button);
            w.click("Добавить пункт");
            w.chooseFile(page);
            w.click("Вставить фото");
            QVERIFY(w.text("Файл фото").endsWith("1.PDF"));
            w.click("Выход");
        }
        w.click("Договоры Контрагента");
        w.click("Добавить пункт");
        w.chooseFile(userFile(w, "Договор.docx", "text"));
        w.click("Вставить Текст Договора");
        QCOMPARE(attached(w), QStringList({"dog57s1.docx=text", "file57a10.jpeg=slot", "file57b1.PDF=item",
                                           "file57f1.PDF=item", "file57l1.PDF=item", "file57p1.PDF=item",
                                           "file57s1.PDF=item", "file57u1.PDF=item"}));

        // The reply is set before the click that asks the question. Deleting empties the cell and
        // takes one of the eight files away.
        w.answer("Да");
        w.click("Удалить файл");
        QCOMPARE(w.takeMessages(), QStringList{"Удалить изображение?"});
        QCOMPARE(w.gridColumn(4), QStringList{""});
        QCOMPARE(attached(w).size(), 7);
    }

    void fileDialogNamesFoldersInRussian()
    {
        Workstation w;
        w.start();
#ifdef Q_OS_WIN
        const QString folder = "Папка с файлами"; // Windows' own "File Folder"
#else
        const QString folder = "Папка";
#endif
        QCOMPARE(QFileIconProvider().type(QFileInfo(w.dataFolder())), folder);
    }

    void attachingAgainReplacesOnlyTheSameName()
    {
        Workstation w;
        const Attachment slot{w.addCounterparty("Альфа"), prdspka.file1, "file1a1"};
        const AttachmentStore store(w.dataFolder());
        // Names that differ only in letter case count as one, so the third file replaces the
        // second. The .tif is a different name and stays, although the record no longer points to
        // it.
        store.attach(slot, userFile(w, "a.tif", "first"));
        store.attach(slot, userFile(w, "b.jpg", "second"));
        store.attach(slot, userFile(w, "c.JPG", "third"));
        // Here the source is the attached file itself, and its content must survive being copied
        // onto itself.
        store.attach(slot, w.dataFolder() + "kdoks/file1a1.JPG");
        // Some file systems keep the letter case of the file that is replaced.
        QCOMPARE(attached(w).join(" ").toLower(), "file1a1.jpg=third file1a1.tif=first");
        QCOMPARE(slot.record[prdspka.file1], "file1a1.JPG");
    }

    // Makes attaching fail in five ways: a missing source, a cancelled copy, a folder in the way,
    // a locked database and a removed record. After all of them kdoks must hold the old file with
    // its old content.
    void failedAttachKeepsTheOldFileAndName()
    {
        Workstation w;
        const Attachment slot{w.addCounterparty("Альфа"), prdspka.file1, "file1a1"};
        const AttachmentStore store(w.dataFolder());
        store.attach(slot, userFile(w, "old.jpg", "old"));
        const QString source = userFile(w, "new.jpg", "new");

        QVERIFY_THROWS_EXCEPTION(Failure, store.attach(slot, w.outside("missing.jpg")));
        QVERIFY_THROWS_EXCEPTION(Cancelled,
                                 store.attach(slot, source, [](qint64, qint64) { throw Cancelled(); }));
        // A folder with the name of the target keeps the new file from taking its place.
        QDir(w.dataFolder()).mkpath("kdoks/file1a1.png");
        QVERIFY_THROWS_EXCEPTION(Failure, store.attach(slot, userFile(w, "new.png", "new")));
        {
            // A transaction on a second connection holds the database, and the empty timeout makes
            // the first give up at once. The record cannot be updated, so the file must not change
            // either. The block ends the lock before the record is removed.
            Database other(w.dataFolder() + "dorve.dbc");
            const Transaction lock = other.transaction();
            w.database().connection().setBusyTimeout({});
            QVERIFY_THROWS_EXCEPTION(Failure, store.attach(slot, source));
        }
        QCOMPARE(slot.record[prdspka.file1], "file1a1.jpg");
        slot.record.remove();
        QVERIFY_THROWS_EXCEPTION(RecordGone, store.attach(slot, source));
        QCOMPARE(attached(w), QStringList{"file1a1.jpg=old"});
    }

    void nameWithAFolderPartReachesNoFile()
    {
        Workstation w;
        const Attachment slot{w.addCounterparty("Альфа"), prdspka.file1, "file1a1"};
        const AttachmentStore store(w.dataFolder());
        for (const QString& name : QStringList{"../shvx0.dot", "..\\shvx0.dot", w.dataFolder() + "shvx0.dot",
                                               "C:shvx0.dot", " .. "}) {
            // Such a name yields no path, and clear() then only empties the field; the template
            // one level above kdoks must still be there at the end.
            QVERIFY(!store.pathOf(name));
            slot.record.write({{prdspka.file1, name}});
            store.clear(slot);
            QCOMPARE(slot.record[prdspka.file1], "");
        }
        QVERIFY(QFile::exists(w.dataFolder() + "shvx0.dot"));
        // Two dots inside a name are no folder part. Such names do arise, since the extension of
        // data.gz is ".gz" with its dot.
        QVERIFY(store.pathOf("file1a1..gz"));
    }

    void contentIsFoundInsideItsWrapper()
    {
        const QByteArray bitmap =
            QByteArray::fromHex("424d1e000000000000001a0000000c0000000100010001001800ffffff00");
        const QByteArray compound = QByteArray::fromHex("d0cf11e0a1b11ae1");
        const std::pair<QByteArray, QString> cases[] = {{bitmap, "bmp"},
                                                        {readFile(":/zastav.jpg"), "jpg"},
                                                        {readFile(":/bitmaps/new.png"), "png"},
                                                        {"%PDF-1.4 \xFF\xD8\xFF \xFF\xD9 %%EOF", "pdf"}};
        for (const auto& [content, extension] : cases) {
            // The text before the content holds a "BM" that starts no bitmap, and the PDF has JPEG
            // markers inside it; neither may be mistaken for the content. The trailer must be cut
            // off, as the bytes are compared exactly.
            const auto found =
                contentOf(compound + "PBrush BM is no bitmap, however long" + content + "trailer");
            QVERIFY(found);
            QCOMPARE(found->extension, extension);
            QVERIFY(found->bytes == content);
        }
        // With a wrapper of plain text, the document inside is recognised as a doc.
        QCOMPARE(contentOf("wrapper" + readFile(":/templates/shvx0.dot")).value().extension, "doc");
        QVERIFY(!contentOf("nothing known, BM"));
    }
};

QTEST_MAIN(AttachmentsTest)
#include "attachments_test.moc"
