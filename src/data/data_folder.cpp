#include "data/data_folder.h"

#include "core/files.h"
#include "data/container.h"
#include "data/first_content.h"

#include <QDir>
#include <QScopeGuard>
#include <QUuid>

namespace selvinor {
namespace {

constexpr auto builtInTemplate = ":/templates/shvx0.dot";

bool holdsContainer(const QString& folder)
{
    return QFileInfo::exists(pathIn(folder, containerFile));
}

bool heldDatabase(const QString& folder)
{
    const QStringList traces{"dorve.dct", "dorve.dcx", "dorve.dbc-journal", "prdspka.dbf"};
    return !QDir(folder).entryList(traces, QDir::Files).isEmpty() ||
           !QDir(pathIn(folder, attachmentFolder)).isEmpty(QDir::Files);
}

// Built aside and then renamed, so that nobody ever finds half a database. Of two workstations that start
// at once, the one that renames first wins and the other uses its work.
void createDatabase(const QString& folder)
{
    makeFolder(folder);
    const QString draft = QDir(folder).filePath("new-" + QUuid::createUuid().toString(QUuid::Id128));
    const auto removeDraft = qScopeGuard([&] { QFile::remove(draft); });
    {
        Database database(draft, Connection::Access::Create);
        // Larger pages mean fewer reads for a long list, and on a share each read is a round trip.
        database.connection().execute("PRAGMA page_size = 16384");
        Transaction creating = database.transaction();
        createContainer(database);
        fillFreshDatabase(database);
        creating.commit();
    }
    moveFileIfAbsent(draft, QDir(folder).filePath(containerFile));
}

// What lies beside the container. Made at every start if it is missing, so that an interrupted first start
// leaves nothing undone.
void completeFolder(const QString& folder)
{
    const auto provide = [](const QString& path, const QByteArray& content) {
        if (!QFileInfo::exists(path))
            replaceFile(path, content);
    };
    for (const char* companion : companionFiles)
        provide(pathIn(folder, companion), companionContent);
    makeFolder(pathIn(folder, attachmentFolder));

    const QString ownTemplate = pathIn(folder, writerTemplate);
    provide(ownTemplate, readFile(builtInTemplate));
    const QString templates = pathIn(folder, templateFolder);
    makeFolder(templates);
    provide(pathIn(templates, writerTemplate), readFile(ownTemplate));
}

QString withSeparator(const QString& folder)
{
    const QString path = QDir(folder).absolutePath();
    return QDir::toNativeSeparators(path.endsWith('/') ? path : path + '/');
}

} // namespace

QString findDataFolder(const QString& workingFolder)
{
    const QString subfolder = pathIn(workingFolder, "DATABASE");
    for (const QString& folder : {workingFolder, subfolder}) {
        // The traces first: a workstation that is creating the database makes them after the container.
        const bool used = !holdsContainer(folder) && heldDatabase(folder);
        if (holdsContainer(folder))
            return withSeparator(folder);
        if (used && !holdsContainer(subfolder))
            throw Failure(
                QString(
                    "В папке %1 была база данных, но файла dorve.dbc в ней нет. Верните файл на место или запустите программу в другой папке и восстановите данные из резервной копии.")
                    .arg(withSeparator(folder)));
    }
    createDatabase(subfolder);
    return withSeparator(subfolder);
}

QString ownWriterTemplate(const QString& dataFolder)
{
    const QString path = pathIn(dataFolder, writerTemplate);
    return QFileInfo::exists(path) ? path : builtInTemplate;
}

std::unique_ptr<Database> openDatabase(const QString& dataFolder, LockWatch watch)
{
    const QString path = pathIn(dataFolder, containerFile);
    const auto refusal = [&](const QString& reason) {
        return Failure(
            QString("Не удалось открыть базу данных %1.\n\n%2").arg(QDir::toNativeSeparators(path), reason));
    };
    const QString restoreElsewhere =
        "Запустите программу в другой папке и выберите в меню «Сервис» пункт «Восстановление из резервной копии/предыдущей версии».";

    switch (containerKind(path)) {
    case ContainerKind::Ours:
        break;
    case ContainerKind::Newer:
        throw refusal("Она создана более новой версией программы. Обновите программу.");
    case ContainerKind::EarlierVersion:
        throw refusal("Это база предыдущей версии программы. " + restoreElsewhere);
    case ContainerKind::Foreign:
        throw refusal("Файл поврежден или принадлежит другой программе. " + restoreElsewhere);
    }
    try {
        auto database = std::make_unique<Database>(path, Connection::Access::ReadWrite, std::move(watch));
        upgradeContainer(*database);
        checkContainer(*database);
        // A folder that is closed for writing can still be read.
        err([&] { completeFolder(dataFolder); });
        return database;
    } catch (const Failure& failure) {
        throw refusal(failure.message());
    }
}

} // namespace selvinor
