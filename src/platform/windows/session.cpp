#include "platform/session.h"

#include <QGuiApplication>

namespace selvinor {

void onSessionEnd(QObject* context, const std::function<void()>& handler)
{
    // Not queued: Windows may end the process as soon as it has had its answer.
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, context, handler, Qt::DirectConnection);
}

} // namespace selvinor
