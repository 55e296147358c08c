// A real file system of a few megabytes that only this process sees, and that a test can fill or close.
#pragma once

#include <QTemporaryDir>

namespace selvinor {

class SmallDisk
{
public:
    static constexpr int blockSize = 4096;

    // Moves the process into user and mount namespaces of its own. There anybody may mount, and root is held
    // to a file's permissions like anybody else. Possible only before the first thread is started.
    static void isolateProcess();

    SmallDisk();
    ~SmallDisk();
    Q_DISABLE_COPY_MOVE(SmallDisk)

    QString path() const { return m_mountPoint.path(); }

    // Fills the disk up to so many free blocks.
    void leaveFree(int blocks);

    // Takes the right to write away from every folder, or gives it back.
    void setWritable(bool writable);

private:
    QTemporaryDir m_mountPoint;
};

} // namespace selvinor
