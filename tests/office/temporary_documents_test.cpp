#include "core/files.h"
#include "office/temporary_documents.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>

using namespace selvinor;

class TemporaryDocumentsTest : public QObject
{
    Q_OBJECT

private slots:
    void documentsArePrivateAndOnlyTheOldOnesGo()
    {
        const QTemporaryDir cache;
        qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
        const QString old = newTemporaryDocument("rtf"), loading = newTemporaryDocument("rtf");
        replaceFile(loading, "1");
        QFile file(old);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFile::FileModificationTime));
        file.close();

        QVERIFY(newTemporaryDocument("xlsx").startsWith(privateFolder()));
        QVERIFY(!QFile::exists(old));
        QVERIFY(QFile::exists(loading));
#ifdef Q_OS_LINUX
        QVERIFY(!QFile::permissions(privateFolder()).testAnyFlags(QFile::ExeGroup | QFile::ExeOther));
#endif
    }
};

QTEST_GUILESS_MAIN(TemporaryDocumentsTest)
#include "temporary_documents_test.moc"
