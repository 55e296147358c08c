/*
 * Drives the counterparty cards the way a user would. Each test sets up a Workstation, adds
 * counterparties, starts the program, then clicks, types and presses keys, and compares what the
 * windows show with what the records hold. A window that opens in the middle of a click is served
 * by a callback given to on(), so the callback has to be registered before the click that needs
 * it. The helpers at the top serve the snapshot test: one gives a record its values, the other
 * tells which fields of the copy arrived filled.
 */
#include "data/banks.h"
#include "forms/bound_boxes.h"
#include "harness/workstation.h"

#include <QScrollArea>
#include <QScrollBar>

using namespace selvinor;

namespace {

// Takes its list by value, so the caller's order stays as it was. Both sides of the snapshot
// comparison pass through it, which makes the order of fields in the table irrelevant.
QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

// Every field is given a value, so that the empty ones of a snapshot are those that it left out.
FieldValues everyRequisite()
{
    // These four keep what addCounterparty() gave them. Of them npor, his and nsdel still appear
    // among the filled fields expected of a snapshot, while nn does not.
    const QStringList identity{"npor", "nn", "his", "nsdel"};
    FieldValues values;
    // The values are chosen so that filledFields() cannot take them for empty: "1" is neither "0"
    // nor "false". The 2020 date also lets the test tell a copied date from today's.
    for (const Field* field : prdspka.fields) {
        if (!identity.contains(field->name))
            values.emplace_back(field,
                                field->type == FieldType::Date ? QVariant(QDate(2020, 1, 2)) : QVariant("1"));
    }
    return values;
}

QStringList filledFields(const Row& row)
{
    QStringList names;
    for (const Field* field : prdspka.fields) {
        // Numbers and flags have no empty text of their own: an unset one reads "0" or "false", so
        // both count as not filled.
        const QString text = row.value(*field).toString();
        if (!text.isEmpty() && text != "0" && text != "false")
            names << field->name;
    }
    return sorted(names);
}

} // namespace

class CardsTest : public QObject
{
    Q_OBJECT

private slots:
    // kindRow reaches the test through QFETCH and the other columns by name through QTEST, so a
    // column renamed here must be renamed there as well.
    void addFillSaveAndLookBack_data()
    {
        QTest::addColumn<int>("kindRow");
        QTest::addColumn<QString>("editCard");
        QTest::addColumn<QString>("viewCard");
        QTest::addColumn<QString>("firstFocus");
        // Counts the BoundBox widgets of the whole edit card; a box added to a card or taken off
        // it changes the number in its row.
        QTest::addColumn<int>("boxes");
        QTest::newRow("legal entity") << 0 << "kartka"
                                      << "kartk"
                                      << "namek" << 32;
        QTest::newRow("individual") << 1 << "kartfl"
                                    << "kartf"
                                    << "inn" << 23;
        QTest::newRow("entrepreneur") << 2 << "kartpb"
                                      << "kartp"
                                      << "inn" << 31;
    }

    void addFillSaveAndLookBack()
    {
        QFETCH(int, kindRow);
        Workstation w;
        w.addCounterparty("Аврора");
        w.startAs("1");
        // The callbacks nest as the windows do: "Добавить КА" brings up vvspka, and the click on
        // "Статус контрагента" inside its callback brings up predspvl, where the row picked
        // decides the kind of card.
        w.on("vvspka", [&] {
            w.type("Новый");
            w.on("predspvl", [&] { w.doubleClickCell(kindRow, 1); });
            w.click("Статус контрагента");
            w.click("Ввод");
        });
        w.click("Добавить КА");
        QTEST(w.frontName(), "editCard");
        QTEST(QApplication::focusWidget()->objectName(), "firstFocus");
        QTEST(static_cast<int>(w.front().findChildren<BoundBox*>().size()), "boxes");

        // Saves the card twice and opens it again after each save. The third ИНН is typed but left
        // by the menu without "Ввод", so it must add nothing to the history, which counts 2 rows
        // below and not 3.
        for (const char* inn : {"111", "222"}) {
            w.fill("ИНН", inn);
            w.click("Ввод");
            QCOMPARE(w.gridColumn().value(w.currentRow()), "Новый");
            w.click("Изменить карточку КА");
        }
        w.fill("ИНН", "без истории");
        w.menu("Контрагенты");

        w.click("История");
        QCOMPARE(w.gridColumn().size(), 2);
        const Row snapshot = w.grid().currentRow().value();
        QCOMPARE(snapshot[prdspka.user1] + snapshot[prdspka.levv], "КЛЕРК1");
        // Аврора was added first and holds number 1, so the new counterparty is 2.
        QCOMPARE(snapshot[prdspka.npor], 2);
        w.click("Карточка Контрагента");
        QTEST(w.frontName(), "viewCard");
        QCOMPARE(w.text("ИНН"), "111");
        QVERIFY(std::ranges::none_of(w.front().findChildren<BoundBox*>(), &QWidget::isEnabled));
        w.closeFront();
        QTEST(w.frontName(), "viewCard");
    }

    // Fills the live record, saves its card once untouched, and compares the names of the filled
    // snapshot fields with a list for the kind. A field copied by mistake turns up as an extra
    // name, a forgotten one as a missing name.
    void snapshotCopiesItsKindsFields()
    {
        // The space at the end matters: the kind's own names are appended to this text before it
        // is split, and without it "email" would merge with the first of them.
        const QString common =
            "npor his datt levv nfil namek nsdel sdel ogrn inn naim nopful opful ua mesto bank rs ks bik okpo okved okonh tel fax fioruk fiobux dvid srokd dsved dv1 dv2 zap chs datchs email ";
        const QString persons = "nambank bikbank ksbank gdeksb rsbank okpopb okvedpb okonhpb ogrnpb";
        const std::pair<Kind, QString> cases[] = {{Kind::Legal, "nomdov datdov datpodov"},
                                                  {Kind::Person, persons + " lic"},
                                                  {Kind::Entrepreneur, persons}};
        for (const auto& [kind, own] : cases) {
            Workstation w;
            const Record live = w.addCounterparty({}, kind);
            live.write(everyRequisite());
            w.start();
            w.click("Изменить карточку КА");
            w.click("Ввод");
            const Row snapshot = w.database().read(snapshotsOf(1)).at(0);
            QCOMPARE(filledFields(snapshot), sorted((common + own).split(' ')));
            // The snapshot gets the day of the save as its datt instead of a copy, and the live
            // record keeps its 2020 date.
            QCOMPARE(snapshot[prdspka.datt], QDate::currentDate());
            QCOMPARE(live[prdspka.datt], QDate(2020, 1, 2));
        }
    }

    // The record disappears while its card is open. Saving, Escape and saving again must leave two
    // messages between them and the card still in front.
    void cardWhoseRecordIsGoneSaysSoAndWritesNothing()
    {
        Workstation w;
        const Record record = w.addCounterparty("Альфа");
        w.start();
        w.click("Изменить карточку КА");
        w.fill("ИНН", "123");
        record.remove(); // by another workstation
        w.click("Ввод");
        w.press(Qt::Key_Escape);
        w.click("Ввод");
        const QStringList messages = w.takeMessages();
        QCOMPARE(messages.size(), 2);
        for (const QString& message : messages)
            QVERIFY(message.startsWith("Этого контрагента больше нет: он удален"));
        QCOMPARE(w.frontName(), "kartka");
        // remove() only marks a row as deleted. Clearing the marks brings to light anything that
        // the refused saves might have written.
        w.database().connection().execute("UPDATE prdspka SET deleted = 0", {});
        QVERIFY(w.database().read(snapshotsOf(1)).empty());
        QCOMPARE(record[prdspka.inn], "");
    }

    void everyPageFitsTheSmallestScreen()
    {
        for (const Kind kind : {Kind::Legal, Kind::Person, Kind::Entrepreneur}) {
            Workstation w;
            w.database().first(nast).write({{nast.pokgen, true}});
            w.addCounterparty("Альфа", kind);
            w.start();
            w.application().showNormal();
            w.application().resize(800, 580);
            w.click("Изменить карточку КА");
            QVERIFY(w.front().minimumSizeHint().width() <= 800);
            if (kind == Kind::Entrepreneur)
                w.find("Действительно до (Дата)"); // its caption takes two lines here
            for (const char* onPage :
                 {"ИНН", "Наименование банка", kind == Kind::Legal ? "Устав" : "Паспорт"}) {
                // A scroll bar on a hidden page reports itself as not visible, so each page has to
                // be brought up, by a caption that stands on it, before the check can fail for it.
                w.find(onPage);
                w.settle();
                for (const QScrollArea* page : w.front().findChildren<QScrollArea*>())
                    QVERIFY2(!page->verticalScrollBar()->isVisible() &&
                                 !page->horizontalScrollBar()->isVisible(),
                             onPage);
            }
        }
    }

    // Visits the book three times. Adding Артель puts the name on the card and its code 77 in the
    // record, closing the book leaves the choice alone, and "Ввод" in an emptied book clears both
    // name and code.
    void legalFormIsPickedFromABookThatTheUsersKeep()
    {
        Workstation w;
        const Record record = w.addCounterparty("Альфа");
        w.start();
        w.click("Изменить карточку КА");
        const QString box = "Орг.-правовая форма ЮЛ";
        w.on("spspopur", [&] {
            w.click("Добавить пункт");
            w.type("77");
            w.press(Qt::Key_Tab);
            w.type("Артель");
            w.click("Ввод");
        });
        w.click(box);
        QCOMPARE(w.text(box), "Артель");
        QCOMPARE(record[prdspka.nopful], "77");

        w.on("spspopur", [&] { w.closeFront(); });
        w.press(Qt::Key_F4);
        QCOMPARE(w.text(box), "Артель");

        for (const RecNo form : w.database().list(spspopur))
            w.database().record(spspopur, form).remove();
        w.on("spspopur", [&] { w.click("Ввод"); });
        w.click(box);
        QCOMPARE(w.text(box) + record[prdspka.nopful], "");
    }

    // Three steps earn one message each: "Ввод" in an empty book, a bank without a name, and a
    // bank whose БИК is 1234. Both banks are stored all the same, which is why the card ends up
    // with bank number 2.
    void bankBookWarnsButStoresAndFillsTheCard()
    {
        Workstation w;
        const Record record = w.addCounterparty("Альфа");
        w.start();
        w.click("Изменить карточку КА");
        w.on("spspbank", [&] {
            w.click("Ввод");
            for (const auto& [name, bik] : {std::pair{"", "1"}, {"Ёж-банк", "1234"}}) {
                // name and bik are structured bindings, which not every compiler lets a lambda
                // capture by a plain [&], so they are copied in by name.
                w.on("vvbank", [&w, name = name, bik = bik] {
                    w.press(Qt::Key_Escape);
                    w.fill("Наименование банка", name);
                    w.fill("БИК", bik);
                    w.click("Ввод");
                });
                w.click("Добавить пункт");
            }
            // Typed straight into the grid of the book, this becomes the "Корр. счет" of the bank
            // just added.
            w.type("30101");
            w.click("Ввод");
        });
        w.click("Наименование банка");
        QCOMPARE(w.takeMessages(),
                 QStringList({"Выберите запись!", "Заполните ВСЕ поля!", "Введите правильный БИК!"}));
        QCOMPARE(w.text("Наименование банка") + w.text("БИК") + w.text("Корр. счет"), "Ёж-банк123430101");
        QCOMPARE(record[prdspka.nbank], "         2");
    }

    void bankIsFoundByItsBeginningAndLeavesAPersonsAddressAlone()
    {
        Workstation w;
        for (const char* name : {"Сбер", "", "Сберегательный", "Омсбер"})
            appendBank(w.database()).write({{spbank.nam, name}, {spbank.bik, "044"}});
        const Record record = w.addCounterparty("Иванов", Kind::Person, {{prdspka.bank, "Тверь"}});
        w.start();
        w.click("Изменить карточку КА");
        w.on("spspbank8", [&] {
            // The match ignores case and starts at the beginning of the name, with the shorter
            // text deciding: Сбер is itself a beginning of "сбере", and Сберегательный begins with
            // it. Омсбер has the letters only at its end and stays out.
            w.fill("Поиск", "сбере");
            QCOMPARE(w.gridColumn(), QStringList({"Сбер", "Сберегательный"}));
            w.fill("Поиск", "");
            QCOMPARE(w.gridColumn().size(), 3);
            // The bank without a name is hidden until all records are asked for. It then sorts
            // first, so row 1, counted from 0, is Омсбер.
            w.click("Все записи");
            QCOMPARE(w.gridColumn().size(), 4);
            w.doubleClickCell(1, 1);
        });
        w.click("Наименование банка");
        QCOMPARE(record[prdspka.nambank] + record[prdspka.bikbank], "Омсбер044");
        // A person's bank goes to nambank and bikbank. The joined text is Тверь alone, so bank
        // kept its value and nbank stayed empty.
        QCOMPARE(record[prdspka.bank] + record[prdspka.nbank], "Тверь");
    }
};

QTEST_MAIN(CardsTest)
#include "cards_test.moc"
