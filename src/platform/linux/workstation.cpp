/*
 * Tells the user's login name and whether some process has a given file open. The latter walks the
 * numbered folders of /proc and compares the files behind their descriptors.
 */
#include "platform/workstation.h"

#include <QFile>

#include <memory>

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace selvinor {
namespace {

struct FolderClosing {
    void operator()(DIR* folder) const { closedir(folder); }
};

using Folder = std::unique_ptr<DIR, FolderClosing>;

// Every process lists what it has open in /proc; of another user's processes only root can read the list.
bool hasOpen(const char* process, const struct stat& file)
{
    const std::string descriptors = std::string("/proc/") + process + "/fd";
    const Folder folder(opendir(descriptors.c_str()));
    if (!folder)
        return false;
    while (const dirent* entry = readdir(folder.get())) {
        struct stat target {
        };
        // stat() follows the descriptor's link to the open file. Device and inode identify it, so
        // another path or a hard link to the same file matches too; "." and ".." fail the test for
        // a regular file.
        if (stat((descriptors + '/' + entry->d_name).c_str(), &target) == 0 && target.st_dev == file.st_dev &&
            target.st_ino == file.st_ino && S_ISREG(target.st_mode))
            return true;
    }
    return false;
}

} // namespace

QString logonName()
{
    // The record is in storage that later calls may overwrite, so the name is copied at once.
    const passwd* account = getpwuid(getuid());
    return account ? QString::fromLocal8Bit(account->pw_name) : qEnvironmentVariable("USER");
}

// False can also mean that the file or a process could not be examined, and a true answer may be
// outdated at once. This program's own open files count as well.
bool isFileInUse(const QString& path)
{
    struct stat file {
    };
    if (stat(QFile::encodeName(path).constData(), &file) != 0)
        return false;
    const Folder processes(opendir("/proc"));
    if (!processes)
        return false;
    while (const dirent* entry = readdir(processes.get())) {
        // Process folders begin with a digit from 1 to 9; this skips entries such as "self".
        if (entry->d_name[0] >= '1' && entry->d_name[0] <= '9' && hasOpen(entry->d_name, file))
            return true;
    }
    return false;
}

} // namespace selvinor
