/*
 * Wraps small database and scanner notices in timed status messages, with announce() giving some
 * of them a common place and duration.
 */
#include "utilities/status_routines.h"

#include "forms/status_window.h"

namespace selvinor {
namespace {

using namespace std::chrono_literals;

void announce(Desk& desk, const QString& text)
{
    showStatus(desk, text, 2s, StatusPlace{25, 6});
}

} // namespace

void reind(Desk& desk)
{
    announce(desk, "Начата переиндексация базы");
    desk.database().reindex(poruch);
    announce(desk, "База переиндексирована");
    announce(desk, "Переиндексация завершена");
}

std::optional<Results> sqlprog(Desk& desk)
{
    // Only a Failure is turned into the message, and its own text is dropped; other exceptions go
    // on to the caller.
    try {
        return readOdbcSource();
    } catch (const Failure&) {
        announce(desk, "Ошибка!!!");
        return std::nullopt;
    }
}

void err1(Desk& desk)
{
    showStatus(desk, "В выбранном интервале отсутствуют записи", 2s);
}

void err18(Desk& desk)
{
    showStatus(desk, "Сканер не обнаружен!", 3s);
}

} // namespace selvinor
