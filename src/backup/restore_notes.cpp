/*
 * Turns the notes of a finished restore into two texts: a listing with tabs that is kept in the
 * data folder, and a shorter message for the screen. keepNotes has to run first, since it writes
 * the listing and records in RestoreNotes where it went or why it could not be written; messageOf
 * ends with that outcome. Both draw on the same tellings and explanations, so they tell the same
 * kinds of loss in the same order.
 */
#include "backup/restore_notes.h"

#include "core/files.h"
#include "core/text.h"

#include <QDateTime>
#include <QDir>

namespace selvinor {
namespace {

// The limit holds for each reason on its own, so with the two reasons in tellings the message can
// list up to 20 values. The file has no limit.
constexpr ptrdiff_t valuesInTheMessage = 10;

// How each kind of value left empty is told: in the file, with the heading of the value's column, and in the
// message.
struct Telling {
    UncarriedValue::Reason reason;
    const char* inFile;
    const char* foundAs;
    const char* inMessage;
};
// Both the file and the message go through this array in its order. A reason without an entry here
// has its values listed in neither, so a new UncarriedValue::Reason needs one. The %1 in inMessage
// takes the count of values.
constexpr Telling tellings[] = {
    {UncarriedValue::Reason::ImpossibleDate, "Даты, которых не бывает: в базе эти поля оставлены пустыми.",
     "Значение в файле", "Даты, которых не бывает, оставлены пустыми (%1):"},
    {UncarriedValue::Reason::MissingBlock,
     "Ссылки на блоки файла примечаний (.fpt), которых в нем нет: в базе эти поля оставлены пустыми.",
     "Номер блока",
     "Поля, которые ссылаются на блоки файла примечаний, которых в нем нет, оставлены пустыми (%1; в "
     "кавычках номер блока):"},
};

std::vector<UncarriedValue> valuesFor(const ReloadNotes& notes, UncarriedValue::Reason reason)
{
    std::vector<UncarriedValue> values;
    std::ranges::copy_if(notes.values, std::back_inserter(values),
                         [&](const UncarriedValue& value) { return value.reason == reason; });
    return values;
}

QString lineOf(const UncarriedValue& value)
{
    return QString("%1, запись № %2, поле %3: %4")
        .arg(value.table)
        .arg(value.recordNumber)
        .arg(value.field, quotedAsFound(value.found));
}

// Why tables that the source lacks were emptied all the same; follows "their former rows".
const char* const emptiedWhy =
    "относились к контрагентам, которых заменили восстановленные данные, и оказались бы у тех, кто теперь "
    "носит те же номера. Поэтому эти записи удалены, а их файлы убраны из папки kdoks, как и прочие "
    "замененные документы. Если эти записи нужны, восстановите данные из копии, в которой эти таблицы есть.";

// Follows "they were given new numbers".
const char* const renumberedWhy =
    "следующие за наибольшим номером пункта того же контрагента, чтобы файлы, которые к ним прикрепят, не "
    "заменяли файлов другого пункта с тем же номером. Номера, которые видны в списках, и прикрепленные файлы "
    "не изменены.";

// Each table with its count, as `form` puts them.
template <class Counted>
QStringList countsOf(const std::vector<Counted>& tables, const char* form = "%1: %2")
{
    // For the message a table abc with 7 items becomes "abc: 7". The file passes a form with a tab
    // instead, to match its two-column headings.
    QStringList counts;
    for (const Counted& table : tables)
        counts << QString(form).arg(table.table).arg(table.items);
    return counts;
}

// Builds the file section by section and leaves out a section with nothing in it. Each section
// closes with an empty string, which the join turns into a blank line before the next.
QString contentOf(const ReloadNotes& notes, const QString& sourceFolder)
{
    QStringList lines{QString("Восстановление из папки %1, %2")
                          .arg(QDir::toNativeSeparators(sourceFolder),
                               QDateTime::currentDateTime().toString("dd.MM.yyyy HH:mm")),
                      ""};
    for (const Telling& telling : tellings) {
        const std::vector<UncarriedValue> values = valuesFor(notes, telling.reason);
        if (values.empty())
            continue;
        lines << telling.inFile << "" << QString("Таблица\tЗапись\tПоле\t%1\tФайл").arg(telling.foundAs);
        for (const UncarriedValue& value : values)
            lines << QString("%1\t%2\t%3\t%4\t%5")
                         .arg(value.table)
                         .arg(value.recordNumber)
                         .arg(value.field, quotedAsFound(value.found), QDir::toNativeSeparators(value.file));
        lines << "";
    }
    if (!notes.remarks.isEmpty())
        lines << "Замечания о файлах:" << notes.remarks << "";
    if (!notes.renumbered.empty()) {
        lines << QString(
                     "Пункты, номер которых в выбранной папке повторял номер более раннего пункта того же "
                     "контрагента: им даны новые номера, %1")
                     .arg(renumberedWhy)
              << ""
              << "Таблица\tПунктов с новыми номерами" << countsOf(notes.renumbered, "%1\t%2") << "";
    }
    if (!notes.emptied.empty()) {
        lines << QString("Таблицы, которых нет в выбранной папке: их прежние записи %1").arg(emptiedWhy) << ""
              << "Таблица\tУдалено записей" << countsOf(notes.emptied, "%1\t%2") << "";
    }
    return lines.join("\r\n");
}

} // namespace

QString restoreNotesFile(const QString& dataFolder)
{
    return pathIn(dataFolder, "Замечания к восстановлению.txt");
}

RestoreNotes keepNotes(ReloadNotes notes, const QString& dataFolder, const QString& sourceFolder)
{
    RestoreNotes kept{std::move(notes)};
    if (kept.notes.isEmpty())
        return kept;
    // The path is set before the write, so it is filled in even when the write fails, and only
    // fileFailure tells the two cases apart.
    kept.file = restoreNotesFile(dataFolder);
    try {
        // With its mark of UTF-8, so that every editor reads it right.
        replaceFile(kept.file, "\xEF\xBB\xBF" + contentOf(kept.notes, sourceFolder).toUtf8());
    } catch (const Failure& failure) {
        // Only a Failure is held back; other exceptions leave the function. messageOf takes an
        // empty fileFailure for a file that was written.
        kept.fileFailure = failure.message();
    }
    return kept;
}

QString messageOf(const RestoreNotes& notes)
{
    if (notes.notes.isEmpty())
        return {};
    // Emptied tables are left out of this test: they cost the database former rows, which says
    // nothing against how the source's own data came over. With them alone the second opening
    // sentence is used.
    const bool carriedOtherwise =
        !notes.notes.values.empty() || !notes.notes.remarks.isEmpty() || !notes.notes.renumbered.empty();
    QStringList parts{carriedOtherwise
                          ? "Перенос данных завершен, но не все перенесено так, как было в файлах."
                          : "Перенос данных завершен, но часть прежних данных удалена."};
    for (const Telling& telling : tellings) {
        const std::vector<UncarriedValue> values = valuesFor(notes.notes, telling.reason);
        if (values.empty())
            continue;
        // The heading counts all the values of this reason, also when fewer are listed. With 13
        // values it says 13, ten lines follow, and a last line tells of 3 more.
        QStringList lines{QString(telling.inMessage).arg(values.size())};
        for (ptrdiff_t at = 0; at < std::min(std::ssize(values), valuesInTheMessage); ++at)
            lines << lineOf(values[static_cast<size_t>(at)]);
        if (std::ssize(values) > valuesInTheMessage)
            lines << QString("и еще %1.").arg(std::ssize(values) - valuesInTheMessage);
        parts << lines.join('\n');
    }
    if (!notes.notes.remarks.isEmpty())
        parts << notes.notes.remarks.join('\n');
    if (!notes.notes.renumbered.empty())
        parts << QString(
                     "Пункты, номер которых повторял номер более раннего пункта того же контрагента (%1), "
                     "получили новые номера, %2")
                     .arg(countsOf(notes.notes.renumbered).join(", "), renumberedWhy);
    if (const std::vector<EmptiedTable>& emptied = notes.notes.emptied; !emptied.empty()) {
        QStringList tables;
        for (const EmptiedTable& table : emptied)
            tables << table.table;
        // Chooses singular or plural words. Tables abc with 3 rows and def with 5 give "нет таблиц
        // abc, def. Их прежние записи (abc: 3, def: 5)", and emptiedWhy completes the sentence.
        const bool one = emptied.size() == 1;
        parts << QString("В выбранной папке нет %1 %2. %3 прежние записи (%4) %5")
                     .arg(one ? "таблицы" : "таблиц", tables.join(", "), one ? "Ее" : "Их",
                          countsOf(emptied).join(", "), emptiedWhy);
    }
    parts << (notes.fileFailure.isEmpty()
                  ? QString("Список записан в файл %1.").arg(QDir::toNativeSeparators(notes.file))
                  : "Записать список в файл не удалось. " + notes.fileFailure);
    return parts.join("\n\n");
}

} // namespace selvinor
