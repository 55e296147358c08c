/*
 * Carries out a backup or a restore once its folder is chosen, and supplies the texts that set one
 * apart from the other. Each Errand points at its function, arh or za, which shows the status
 * messages and hands the long work to runWithProgress(). That opens a second connection to the
 * container, passes the counts back through atomics and turns a database failure into a message
 * that names the file.
 */
#include "backup/errand.h"

#include "backup/backup.h"
#include "backup/restore.h"
#include "backup/restore_source.h"
#include "core/files.h"
#include "data/data_folder.h"
#include "forms/lock_watch_relay.h"
#include "forms/progress_window.h"
#include "forms/questions.h"
#include "forms/status_window.h"

#include <QDir>

#include <atomic>

namespace selvinor {
namespace {

using namespace std::chrono_literals;

using Work = void(Database&, const QString& dataFolder, const QString& folder, const Progress&);

// On a thread and a connection of its own, because waits for the disk report no progress. Its waits for
// another workstation show as every command's do.
void runWithProgress(Desk& desk, const QString& text, const std::function<Work>& work, const QString& folder)
{
    // Read before the work starts, so that the worker need not touch the desk's state. step refers
    // to this and other locals, so it has to end before they go.
    const QString pth = desk.state().pth;
    std::atomic<qint64> done = 0, total = 0;
    LockWatchRelay relay(desk);
    const auto patience = desk.database().connection().busyTimeout();
    const auto step = [&] {
        Database database(pathIn(pth, containerFile), Connection::Access::ReadWrite, relay.watch());
        database.connection().setBusyTimeout(patience);
        work(database, pth, folder, [&](qint64 nowDone, qint64 nowTotal) {
            done = nowDone;
            total = nowTotal;
        });
    };
    QString remark;
    try {
        withProgress(desk, text, Cancellable::No, [&](const Progress& progress) {
            // The window of the wait stands on the progress window, and goes before it.
            try {
                // The callback ignores its own counts and shows those that the worker has stored
                // in the atomics.
                awaitInBackground(step, [&](qint64, qint64) {
                    progress(done, total);
                    relay.follow();
                });
            } catch (const DatabaseFailure& failure) {
                // The relay is ended on every way out, but its remark is kept only here, because
                // only a database failure is given it below.
                remark = relay.end(failure.isBusy());
                throw;
            } catch (...) {
                relay.end(true);
                throw;
            }
            relay.end(false);
        });
    } catch (const DatabaseFailure& failure) {
        // The message comes first, then the remark if there is one, then the file. Failures of
        // other kinds reach the caller unchanged.
        throw Failure(failure.message() + (remark.isEmpty() ? QString() : "\n\n" + remark) +
                      "\n\nФайл: " + QDir::toNativeSeparators(failure.file));
    }
}

void arh(Desk& desk, const FolderChoice& folder)
{
    showStatus(desk, "Начато архивирование базы в папку \\kbackup\\", 3s);
    runWithProgress(
        desk, "Идет архивирование базы",
        [&](Database& database, const QString& dataFolder, const QString& chosen, const Progress& progress) {
            // backUp() itself writes the typed text into arput once the container is copied, so
            // arh() writes nothing, unlike za().
            backUp(database, dataFolder, chosen, progress, folder.typed);
        },
        folder.path);
    showStatus(desk, "Архивирование базы завершено!", 2s);
}

void za(Desk& desk, const FolderChoice& folder)
{
    // Written before the folder is examined, so it is remembered even if it turns out to hold no
    // data.
    desk.database().first(arput1).write({{arput1.put, folder.typed}});
    if (!holdsData(folder.path)) {
        showStatus(desk, "В выбранной папке отсутствует информация!!!", 2s);
        return;
    }
    // Filled by the worker and read after runWithProgress() has returned. If that throws, neither
    // the closing status nor the message appears.
    RestoreNotes notes;
    runWithProgress(
        desk, "Идет перенос данных",
        [&](Database& database, const QString& dataFolder, const QString& source, const Progress& progress) {
            notes = restore(database, dataFolder, source, progress);
        },
        folder.path);
    showStatus(desk, "Перенос данных завершен!", 2s);
    if (const QString message = messageOf(notes); !message.isEmpty())
        tell(desk, message, "Внимание", QMessageBox::Warning);
}

} // namespace

// boxCaption, linesBelow and warning stay empty, and the folder dialog leaves out their labels.
const Errand backupErrand{
    .invitation = "Для продолжения архивации нажмите Далее",
    .dialogName = "pred4",
    .linesAbove = {"Выберите носитель (папку), куда Вы хотите сохранить", "папку с  таблицами  (kbackup)"},
    .remembered = &arput,
    .perform = arh,
};

const Errand restoreErrand{
    .invitation = "Для продолжения загрузки информации нажмите Далее",
    .dialogName = "za1",
    .linesAbove = {"Выберите папку, из которой Вы хотите", "загрузить информацию"},
    .boxCaption = "Папка с программой предыдущей версии",
    .linesBelow = {"В выбранной папке должен содержаться файл dorve.dbc", " либо папка kbackup  в архиве"},
    .warning = "Вся текущая информация в базе будет удалена!",
    .remembered = &arput1,
    .perform = za,
};

void checkRightToRestore(const GlobalState& state)
{
    if (state.isRestricted())
        throw Failure("Восстановление данных недоступно: у Вас есть право только на просмотр.");
}

} // namespace selvinor
