#include "platform/linux/sane_library.h"

#include <QCoreApplication>

#include <csignal>

#include <pthread.h>

// Takes the place of the C library's function for the whole process. Drivers ask that their reading thread
// may be cancelled at any instruction; caught inside malloc() or the loader, it dies with their lock in hand
// and sane_cancel() never returns. Left at the default, the thread ends at its next read or write instead.
extern "C" int pthread_setcanceltype(int, int* oldtype)
{
    if (oldtype)
        *oldtype = PTHREAD_CANCEL_DEFERRED;
    return 0;
}

namespace selvinor {
namespace {

// Both belong to SANE's thread.
int users = 0;
SANE_Status startStatus = SANE_STATUS_GOOD;

QString causeOf(SANE_Status status)
{
    static const QHash<SANE_Status, QString> causes{
        {SANE_STATUS_UNSUPPORTED, "сканер не поддерживает эту операцию"},
        {SANE_STATUS_CANCELLED, "сканер прервал работу"},
        {SANE_STATUS_DEVICE_BUSY, "сканер занят, повторите попытку позже"},
        {SANE_STATUS_INVAL, "сканер отключён или не принял заданные параметры"},
        {SANE_STATUS_EOF, "сканер не передал изображение"},
        {SANE_STATUS_JAMMED, "в сканере замялась бумага"},
        {SANE_STATUS_NO_DOCS, "в лотке сканера нет документов"},
        {SANE_STATUS_COVER_OPEN, "открыта крышка сканера"},
        {SANE_STATUS_IO_ERROR, "нет связи со сканером"},
        {SANE_STATUS_NO_MEM, "не хватает памяти, уменьшите разрешение"},
        {SANE_STATUS_ACCESS_DENIED, "нет прав доступа к сканеру"},
    };
    return causes.value(status, QString("сканер сообщил об ошибке %1").arg(status));
}

// A driver that stops closes the pipe under its own reading thread, which inherits this thread's mask.
void blockBrokenPipeSignal()
{
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);
}

} // namespace

void checkSane(SANE_Status status)
{
    if (status != SANE_STATUS_GOOD)
        throw Failure(QString("Не удалось выполнить сканирование: %1.").arg(causeOf(status)));
}

SaneLibrary::SaneLibrary()
{
    thread().start([] {
        if (users++ == 0)
            startStatus = sane_init(nullptr, nullptr);
    });
}

SaneLibrary::~SaneLibrary()
{
    thread().start([] {
        if (--users == 0 && startStatus == SANE_STATUS_GOOD)
            sane_exit();
    });
}

QThreadPool& SaneLibrary::thread()
{
    static QThreadPool* const pool = [] {
        auto* single = new QThreadPool;
        single->setMaxThreadCount(1);
        single->setExpiryTimeout(-1);
        single->start(blockBrokenPipeSignal);
        // The program ends only after the device has been stopped and closed, unless its driver is stuck.
        qAddPostRoutine([] {
            constexpr int patienceMs = 5000;
            thread().waitForDone(patienceMs);
        });
        return single;
    }();
    return *pool;
}

void SaneLibrary::checkStarted()
{
    checkSane(startStatus);
}

} // namespace selvinor
