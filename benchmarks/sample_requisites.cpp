/*
 * Makes up the field values of counterparties, contracts and employees from word lists and random
 * numbers. counterparty() starts from the fields that the kinds have in common and appends those
 * of the kind; contract() and employee() return their lists whole. The draws all come from
 * m_random, so one that is added, dropped or moved changes the values drawn after it. Codes are
 * plain random digits without check digits, and nothing here rules out duplicates.
 */
#include "sample_requisites.h"

namespace selvinor {
namespace {

const auto& t = prdspka;

// Single spaces part the words, so a literal that goes on in the next line must end in one, or two
// words would run together.
QStringList words(const char* text)
{
    return QString(text).split(' ');
}

// Each ends in -ов, -ев, -ёв or -ин, so that fullName() can add а for a woman.
const QStringList surnames = words(
    "Иванов Смирнов Кузнецов Попов Васильев Петров Соколов Михайлов Новиков Фёдоров Морозов Волков Алексеев "
    "Лебедев Семёнов Егоров Павлов Козлов Степанов Николаев Орлов Андреев Макаров Никитин Захаров Зайцев "
    "Соловьёв Борисов Яковлев Григорьев Романов Воробьёв Сергеев Кузьмин Фролов Щербаков Ёлкин Цветков");
const QStringList men = words("Александр Сергей Дмитрий Андрей Алексей Максим Евгений Владимир Иван Михаил "
                              "Николай Игорь Пётр Олег Юрий Константин");
const QStringList women = words("Елена Ольга Наталья Татьяна Анна Ирина Мария Светлана Юлия Екатерина Галина "
                                "Людмила Надежда Вера Дарья Ксения");
// Stems that fullName() completes: Петров becomes Петрович or Петровна.
const QStringList fathers = words("Александров Сергеев Дмитриев Андреев Алексеев Владимиров Иванов Михайлов "
                                  "Николаев Петров Викторов Борисов Павлов Юрьев");
const QStringList regions = words("Урал Сиб Волга Дон Нева Кама Алтай Байкал Север Юг Восток Центр Мос Рос "
                                  "Евро Меж Обл Гор Спец Глав");
// The search benchmark types строймонтаж and fails if nothing is found, so строй must stay here
// and монтаж among the endings.
const QStringList trades = words("строй торг пром агро нефте газ лес транс энерго мед хим тех авто металл "
                                 "электро тепло");
const QStringList endings = words("сервис снаб сбыт монтаж комплект инвест маш ресурс проект маркет ремонт "
                                  "поставка контракт холдинг");
const QStringList towns = words("Москва Санкт-Петербург Новосибирск Екатеринбург Казань Самара Омск Пермь "
                                "Ростов-на-Дону Воронеж Краснодар Тверь");
const QStringList streets = words("Ленина Советская Мира Молодёжная Центральная Школьная Садовая Заводская "
                                  "Первомайская Гагарина Промышленная Строителей");
const QStringList banks{"ПАО «Губернский торговый банк»", "АО «Банк развития промыслов»",
                        "Филиал «Центральный» АО «Заречный банк»", "ООО КБ «Купеческий дом»"};

// Nothing is compared, so a field in both lists would stand in the result twice; those joined in
// counterparty() have none in common.
FieldValues operator+(FieldValues values, const FieldValues& more)
{
    values.insert(values.end(), more.begin(), more.end());
    return values;
}

} // namespace

FieldValues SampleRequisites::counterparty(qint64 npor, Kind kind)
{
    // chs is set for multiples of 97, which makes 1,030 of 100,000 counterparties.
    const FieldValues shared{{t.npor, npor},
                             {t.nn, npor},
                             {t.nsdel, codeOf(kind)},
                             {t.datt, date()},
                             {t.user1, "АДМИНИСТРАТОР"},
                             {t.levv, "1"},
                             {t.nfil, "1"},
                             {t.zap, true},
                             {t.chs, npor % 97 == 0},
                             {t.tel, telephone()},
                             {t.fax, telephone()},
                             {t.email, "office" + digits(5) + "@example.org"}};
    if (kind == Kind::Legal)
        return shared + legalEntity();
    return shared + person() +
           (kind == Kind::Person ? FieldValues{{t.sdel, "Физическое лицо"}} : entrepreneur());
}

FieldValues SampleRequisites::contract(qint64 owner, qint64 item)
{
    return {{dogo.nnn, owner},
            {dogo.dopn, item},
            {dogo.ndog, digits(4) + "/П"},
            {dogo.ddt, date()},
            {dogo.sdog, "Поставка материалов и оборудования, г. " + any(towns)},
            {dogo.summm, m_random.bounded(500'000'000)}};
}

FieldValues SampleRequisites::employee(qint64 owner, qint64 item)
{
    return {{sot.idd, owner},      {sot.nnn, item},        {sot.fam, fullName()},
            {sot.dol, "Менеджер"}, {sot.tel, telephone()}, {sot.dr, date().addYears(-30)}};
}

FieldValues SampleRequisites::legalEntity()
{
    const QString name = "«" + any(regions) + any(trades) + any(endings) + '-' + digits(2) + "»";
    // bounded(5) gives 0 to 4, so four in five are limited. This one draw decides the short form,
    // the long form and nopful, which keeps them in agreement.
    const bool limited = m_random.bounded(5) > 0;
    const QString form = limited ? "Общество с ограниченной ответственностью" : "Акционерное общество";
    // The fixed beginnings count towards the length: rs and ks have 8 + 12 = 20 digits, bik 2 + 7
    // = 9. datpodov is later than any datdov, because it is moved on by 20 years and date() spans
    // little more than 19.
    return {{t.sdel, "Юридическое лицо"},
            {t.namek, (limited ? "ООО " : "АО ") + name},
            {t.naim, form + ' ' + name},
            {t.opful, form},
            {t.nopful, limited ? "12300" : "12200"},
            {t.inn, digits(10)},
            {t.ogrn, digits(13)},
            {t.kpp, digits(9)},
            {t.ua, address()},
            {t.mesto, address()},
            {t.bank, any(banks)},
            {t.rs, "40702810" + digits(12)},
            {t.ks, "30101810" + digits(12)},
            {t.bik, "04" + digits(7)},
            {t.dopgde, "Отделение г. " + any(towns)},
            {t.okpo, digits(8)},
            {t.okved, digits(2) + '.' + digits(2)},
            {t.okonh, digits(5)},
            {t.dopp1, digits(13)},
            {t.dopp2, digits(2)},
            {t.dopp3, digits(9)},
            {t.dopp4, date().toString("dd.MM.yyyy")},
            {t.dlruk, "Генеральный директор"},
            {t.fioruk, fullName()},
            {t.fiobux, fullName()},
            {t.chegg, "Устава"},
            {t.nomdov, digits(3)},
            {t.datdov, date()},
            {t.datpodov, date().addYears(20)}};
}

FieldValues SampleRequisites::person()
{
    // Several columns hold other things here than for a legal entity: bank is a town, fioruk a
    // street, rs four digits and ks six. The bank's details go to nambank, bikbank, ksbank and
    // rsbank instead.
    return {{t.namek, fullName()},
            {t.inn, digits(12)},
            {t.rs, digits(4)},
            {t.ks, digits(6)},
            {t.dvid, date()},
            {t.mesto, "Отделом внутренних дел г. " + any(towns)},
            {t.bik, digits(6)},
            {t.bank, any(towns)},
            {t.fioruk, any(streets)},
            {t.fiobux, digits(2)},
            {t.okonh, digits(2)},
            {t.nambank, any(banks)},
            {t.bikbank, "04" + digits(7)},
            {t.ksbank, "30101810" + digits(12)},
            {t.rsbank, "40817810" + digits(12)}};
}

FieldValues SampleRequisites::entrepreneur()
{
    return {{t.sdel, "Индивидуальный предприниматель"},
            {t.ogrnpb, digits(15)},
            {t.okpopb, digits(10)},
            {t.ua, "Администрация г. " + any(towns)},
            {t.okved, digits(6)},
            {t.dsved, date()},
            {t.dv1, date()}};
}

QString SampleRequisites::any(const QStringList& words)
{
    // bounded() stays below the size, so the index fits as long as the list is not empty.
    return words[m_random.bounded(words.size())];
}

QString SampleRequisites::digits(int count)
{
    // Text, because leading zeros must stay: digits(3) may give 007.
    QString number(count, '0');
    for (QChar& digit : number)
        digit = QChar('0' + m_random.bounded(10));
    return number;
}

QDate SampleRequisites::date()
{
    // At most 6,999 days are added, which ends early in 2024.
    return QDate(2005, 1, 1).addDays(m_random.bounded(7000));
}

QString SampleRequisites::fullName()
{
    // One draw picks both the endings and the list of first names, so that they agree: Иванов Пётр
    // Сергеевич, Иванова Анна Сергеевна.
    const bool man = m_random.bounded(2) == 0;
    return QString(man ? "%1 %2 %3ич" : "%1а %2 %3на")
        .arg(any(surnames), any(man ? men : women), any(fathers));
}

QString SampleRequisites::address()
{
    return QString("%1, г. %2, ул. %3, д. %4, офис %5")
        .arg(digits(6), any(towns), any(streets), digits(2), digits(3));
}

QString SampleRequisites::telephone()
{
    return QString("+7 (%1) %2-%3").arg(digits(3), digits(3), digits(4));
}

} // namespace selvinor
