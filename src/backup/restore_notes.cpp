#include "backup/restore_notes.h"

#include "core/files.h"

#include <QDateTime>
#include <QDir>

namespace selvinor {
namespace {

constexpr ptrdiff_t valuesInTheMessage = 10;

// The value as found, with whatever would break a line shown by its code.
QString asFound(const QByteArray& bytes)
{
    QString shown;
    for (const QChar character : QString::fromUtf8(bytes)) {
        if (character.unicode() < 0x20 || character.unicode() == 0x7F)
            shown += QString("\\x%1").arg(character.unicode(), 2, 16, QChar('0'));
        else
            shown += character;
    }
    return "«" + shown + "»";
}

QString lineOf(const UncarriedValue& value)
{
    return QString("%1, запись № %2, поле %3: %4")
        .arg(value.table)
        .arg(value.recordNumber)
        .arg(value.field, asFound(value.found));
}

QString contentOf(const ReloadNotes& notes, const QString& sourceFolder)
{
    QStringList lines{QString("Восстановление из папки %1, %2")
                          .arg(QDir::toNativeSeparators(sourceFolder),
                               QDateTime::currentDateTime().toString("dd.MM.yyyy HH:mm")),
                      ""};
    if (!notes.values.empty()) {
        lines << "Даты, которых не бывает: в базе эти поля оставлены пустыми."
              << ""
              << "Таблица\tЗапись\tПоле\tЗначение в файле\tФайл";
        for (const UncarriedValue& value : notes.values)
            lines << QString("%1\t%2\t%3\t%4\t%5")
                         .arg(value.table)
                         .arg(value.recordNumber)
                         .arg(value.field, asFound(value.found), QDir::toNativeSeparators(value.file));
        lines << "";
    }
    if (!notes.remarks.isEmpty())
        lines << "Замечания о файлах:" << notes.remarks << "";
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
    kept.file = restoreNotesFile(dataFolder);
    try {
        // With its mark of UTF-8, so that every editor reads it right.
        replaceFile(kept.file, "\xEF\xBB\xBF" + contentOf(kept.notes, sourceFolder).toUtf8());
    } catch (const Failure& failure) {
        kept.fileFailure = failure.message();
    }
    return kept;
}

QString messageOf(const RestoreNotes& notes)
{
    if (notes.notes.isEmpty())
        return {};
    QStringList parts{"Перенос данных завершен, но не все перенесено так, как было в файлах."};
    if (const auto& values = notes.notes.values; !values.empty()) {
        QStringList lines{QString("Даты, которых не бывает, оставлены пустыми (%1):").arg(values.size())};
        for (ptrdiff_t at = 0; at < std::min(std::ssize(values), valuesInTheMessage); ++at)
            lines << lineOf(values[static_cast<size_t>(at)]);
        if (std::ssize(values) > valuesInTheMessage)
            lines << QString("и еще %1.").arg(std::ssize(values) - valuesInTheMessage);
        parts << lines.join('\n');
    }
    if (!notes.notes.remarks.isEmpty())
        parts << notes.notes.remarks.join('\n');
    parts << (notes.fileFailure.isEmpty()
                  ? QString("Список записан в файл %1.").arg(QDir::toNativeSeparators(notes.file))
                  : "Записать список в файл не удалось. " + notes.fileFailure);
    return parts.join("\n\n");
}

} // namespace selvinor
