#include "core/system_error.h"

#include <QDir>

#include <cerrno>

#ifdef _WIN32
#include <windows.h>
#endif

namespace selvinor {

std::error_code lastSystemError()
{
#ifdef _WIN32
    return systemError(static_cast<int>(GetLastError()));
#else
    return systemError(errno);
#endif
}

void clearSystemError()
{
#ifdef _WIN32
    SetLastError(0);
#endif
    errno = 0;
}

std::error_code systemError(int value)
{
#ifdef _WIN32
    return {value, std::system_category()};
#else
    return {value, std::generic_category()};
#endif
}

bool isInUse(std::error_code error)
{
#ifdef _WIN32
    if (error.category() == std::system_category())
        return error.value() == ERROR_SHARING_VIOLATION || error.value() == ERROR_LOCK_VIOLATION;
#endif
    return error == std::errc::device_or_resource_busy || error == std::errc::text_file_busy;
}

bool mayBeFileInTheWay(std::error_code error)
{
#ifdef _WIN32
    if (error.category() == std::system_category()) {
        switch (error.value()) {
        case ERROR_DIRECTORY:
        case ERROR_ALREADY_EXISTS:
        case ERROR_FILE_EXISTS:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_FILE_NOT_FOUND:
            return true;
        default:
            return false;
        }
    }
#endif
    // The C library on Windows gives "no such file" for a path whose part is a file.
    return error == std::errc::not_a_directory || error == std::errc::file_exists ||
           error == std::errc::no_such_file_or_directory;
}

QString fileInTheWay(const QString& file)
{
    if (file.isEmpty())
        return "на месте одной из папок пути находится файл. Переименуйте или удалите его либо укажите другой "
               "путь";
    return QString("на месте папки находится файл %1. Переименуйте или удалите этот файл либо укажите другую "
                   "папку")
        .arg(QDir::toNativeSeparators(file));
}

QString causeOf(std::error_code error, Doing doing)
{
    const bool reading = doing == Doing::Reading;
    if (!error)
        return "система не сообщила причину";
#ifdef _WIN32
    // The ones that the standard library leaves without a portable meaning.
    if (error.category() == std::system_category()) {
        switch (error.value()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return reading ? "файл не найден" : "папка не найдена";
        case ERROR_DIRECTORY:
            return fileInTheWay({});
        case ERROR_ACCESS_DENIED:
            return reading ? "нет права чтения" : "нет права записи";
        case ERROR_FILENAME_EXCED_RANGE:
            return "слишком длинное имя файла или путь";
        case ERROR_INVALID_NAME:
            return "недопустимое имя файла или папки";
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return "такой файл или папка уже есть";
        case ERROR_DIR_NOT_EMPTY:
            return "папка не пуста";
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return "не хватает памяти";
        case ERROR_NOT_READY:
            return "диск недоступен";
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return "файл занят другой программой";
        case ERROR_HANDLE_DISK_FULL:
        case ERROR_DISK_FULL:
            return "на диске нет свободного места";
        case ERROR_WRITE_PROTECT:
            return "диск защищен от записи";
        case ERROR_BAD_NETPATH:
        case ERROR_NETNAME_DELETED:
        case ERROR_UNEXP_NET_ERR:
            return "сетевая папка недоступна";
        default:
            break;
        }
    }
#endif
    const std::error_condition condition = error.default_error_condition();
    if (condition.category() == std::generic_category()) {
        switch (static_cast<std::errc>(condition.value())) {
        case std::errc::no_such_file_or_directory:
            return reading ? "файл не найден" : "папка не найдена";
        case std::errc::not_a_directory:
            return fileInTheWay({});
        case std::errc::permission_denied:
        case std::errc::operation_not_permitted:
            return reading ? "нет права чтения" : "нет права записи";
        case std::errc::no_space_on_device:
            return "на диске нет свободного места";
        case std::errc::file_too_large:
            return "файл больше, чем позволяет диск";
        case std::errc::read_only_file_system:
            return "диск доступен только для чтения";
        case std::errc::filename_too_long:
            return "слишком длинное имя файла или путь";
        case std::errc::device_or_resource_busy:
        case std::errc::text_file_busy:
            return "файл занят другой программой";
        case std::errc::file_exists:
            return "такой файл или папка уже есть";
        case std::errc::is_a_directory:
            return "на этом месте папка, а не файл";
        case std::errc::directory_not_empty:
            return "папка не пуста";
        case std::errc::cross_device_link:
            return "файлы лежат на разных дисках";
        case std::errc::too_many_files_open:
        case std::errc::too_many_files_open_in_system:
            return "открыто слишком много файлов";
        case std::errc::not_enough_memory:
            return "не хватает памяти";
        case std::errc::io_error:
            return "ошибка чтения или записи диска";
        case std::errc::no_such_device:
        case std::errc::no_such_device_or_address:
            return "диск недоступен";
        case std::errc::network_down:
        case std::errc::network_unreachable:
        case std::errc::network_reset:
        case std::errc::connection_aborted:
        case std::errc::connection_reset:
        case std::errc::host_unreachable:
        case std::errc::timed_out:
            return "нет связи с сетевой папкой";
        case std::errc::invalid_argument:
            return "недопустимое имя файла или папки";
        default:
            break;
        }
    }
#ifdef EDQUOT
    if (condition == std::error_condition(EDQUOT, std::generic_category()))
        return "превышена квота на диске";
#endif
#ifdef ESTALE
    if (condition == std::error_condition(ESTALE, std::generic_category()))
        return "нет связи с сетевой папкой";
#endif
    return QString("система сообщила об ошибке № %1").arg(error.value());
}

} // namespace selvinor
