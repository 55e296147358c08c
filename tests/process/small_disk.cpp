/*
 * Mounts a tmpfs on a temporary folder and lets a test use up its space or its write permission.
 * isolateProcess() comes first, as the constructor's mount relies on the CAP_SYS_ADMIN it keeps. A
 * failed step throws Failure through check(); only the unmount goes unchecked.
 */
#include "process/small_disk.h"

#include "core/failure.h"

#include <QDirIterator>
#include <QStorageInfo>

#include <fstream>

#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace selvinor {
namespace {

void check(bool succeeded, const QString& what)
{
    if (!succeeded)
        throw Failure("cannot " + what + ": " + qt_error_string());
}

void setOwn(const std::string& setting, const QString& value)
{
    std::ofstream file("/proc/self/" + setting);
    // The flush hands the text to the kernel here, so a rejected value shows in the stream's
    // state.
    check((file << value.toStdString()).flush().good(), "set " + QString::fromStdString(setting));
}

} // namespace

void SmallDisk::isolateProcess()
{
    // Read before unshare(): until the maps are written, the new namespace reports the overflow
    // ids.
    const uid_t user = getuid();
    const gid_t group = getgid();
    check(unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0, "make a user namespace, which this test needs");
    // Without this the kernel refuses gid_map from an unprivileged process.
    setOwn("setgroups", "deny");
    setOwn("uid_map", QString("%1 %1 1").arg(user));
    setOwn("gid_map", QString("%1 %1 1").arg(group));

    __user_cap_header_struct self{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct onlyMounting[2]{
        {.effective = 1U << CAP_SYS_ADMIN, .permitted = 1U << CAP_SYS_ADMIN}};
    check(syscall(SYS_capset, &self, onlyMounting) == 0, "give up privileges");
}

SmallDisk::SmallDisk()
{
    check(mount("small", QFile::encodeName(path()), "tmpfs", 0, "size=8m,mode=700,huge=never") == 0,
          "mount a tmpfs");
}

SmallDisk::~SmallDisk()
{
    // Detaching works even with files still open, and precedes m_mountPoint's removal of its
    // folder.
    umount2(QFile::encodeName(path()), MNT_DETACH);
}

void SmallDisk::leaveFree(int blocks)
{
    QFile ballast(m_mountPoint.filePath("ballast"));
    check(ballast.open(QIODevice::WriteOnly | QIODevice::Truncate), "make the ballast");
    // Truncating has already freed an earlier ballast. With 2000 blocks available, leaveFree(10)
    // allocates 1990; a size of zero or less makes fallocate() fail.
    const qint64 size = QStorageInfo(path()).bytesAvailable() - qint64{blocks} * blockSize;
    check(fallocate(ballast.handle(), 0, 0, size) == 0, "fill the disk");
}

void SmallDisk::setWritable(bool writable)
{
    QStringList folders{path()};
    for (QDirIterator below(path(), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         below.hasNext();)
        folders << below.next();
    for (const QString& folder : folders)
        check(chmod(QFile::encodeName(folder), writable ? 0700 : 0500) == 0,
              "change the rights to " + folder);
}

} // namespace selvinor
