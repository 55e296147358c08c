#include "platform/folder_picker.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace selvinor;

class FolderPickerTest : public QObject
{
    Q_OBJECT

private slots:
    void returnsTheTypedFolderAndForgetsItOnCancel()
    {
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        const QTemporaryDir root;
        const QString folder = root.filePath("Моя копия");
        QVERIFY(QDir().mkpath(folder));
        SH_GetFolder picker;
        QString title;

        QTimer::singleShot(0, this, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            title = dialog->windowTitle();
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(folder + '/');
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        QCOMPARE(picker.BrowseFolders(), QDir::toNativeSeparators(folder));
        QCOMPARE(picker.selectedfolder, QDir::toNativeSeparators(folder));
        QCOMPARE(title, "Укажите папку");

        QTimer::singleShot(0, this,
                           [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
        QCOMPARE(picker.BrowseFolders(), "");
        QCOMPARE(picker.selectedfolder, "");
    }
};

QTEST_MAIN(FolderPickerTest)
#include "folder_picker_test.moc"
