#include "app/application.h"
#include "office/temporary_documents.h"

#include <QApplication>
#include <QDir>
#include <QScopeGuard>
#include <QScreen>

int main(int argc, char** argv)
{
    const QApplication qt(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    selvinor::clearTemporaryDocuments();
    const auto clearing = qScopeGuard(selvinor::clearTemporaryDocuments);

    selvinor::Application application(QDir::currentPath(), QApplication::primaryScreen()->size().height());
    QObject::connect(&application, &selvinor::Application::ended, [] { QApplication::exit(); });
    switch (application.start()) {
    case selvinor::Application::Start::Running:
        return QApplication::exec();
    case selvinor::Application::Start::Left:
        return EXIT_SUCCESS;
    case selvinor::Application::Start::Failed:
        break;
    }
    return EXIT_FAILURE;
}
