// What comes before the printer: the boxes beside a print command, and the preview.
#include "harness/workstation.h"

#include <QCheckBox>
#include <QPrinterInfo>

using namespace selvinor;

// Qt Test calls init() before and cleanup() after each test function, so each one gets a fresh
// Workstation and the old one is gone before the next is made.
class PreviewTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> w;

private slots:
    void init() { w = std::make_unique<Workstation>(); }
    void cleanup() { w.reset(); }

    void officeBoxFollowsTheSettingAndGreysOutThePreview()
    {
        w->addCounterparty("Альфа");
        w->database().first(nast).write({{nast.kl9, false}});
        w->start();
        // Tab from the print button has to reach the office box, and Space ticks it. The preview
        // box then keeps its tick but cannot be changed.
        w->find("Печать Журнала").setFocus();
        w->press(Qt::Key_Tab);
        w->press(Qt::Key_Space);
        const auto& previewBox = w->find<QCheckBox>("previewBox");
        QVERIFY(previewBox.isChecked() && !previewBox.isEnabled());

        // The caption still says MS Word right after the setting changes. The click unticks the
        // box, so printing opens the preview, and afterwards the caption reads OO Writer.
        w->state().oof = Office::OpenOffice;
        w->click("MS Word");
        w->on("jourka", [&] { w->click("Выход"); });
        w->click("Печать Журнала");
        QVERIFY(w->tryFind("OO Writer"));

        w->click("Договоры Контрагента");
        QVERIFY(!w->find<QCheckBox>("В OO Writer").isChecked());
    }

    void previewTurnsPagesAndZooms()
    {
        Transaction filling = w->database().transaction();
        for (int number = 100; number < 220; ++number)
            w->addCounterparty(QString("Фирма %1").arg(number));
        filling.commit();
        w->start();

        w->on("jourka", [&] {
            const auto sheet = [&] { return w->find("sheet").grab().toImage(); };
            const QImage first = sheet();
            w->click("Последняя страница");
            // There are three pages, so going on from the last one must stay on 3.
            w->click("Следующая страница");
            QCOMPARE(w->text("стр."), "3");
            QVERIFY(sheet() != first);
            // PageUp goes to whatever has the focus, hence the sheet takes it first.
            w->find("Страница отчета").setFocus();
            w->press(Qt::Key_PageUp);
            QCOMPARE(w->text("стр."), "2");
            w->click("Первая страница");
            // Compared before zooming, which changes the size of the image.
            QCOMPARE(sheet(), first);
            w->click("Увеличить");
            QVERIFY(sheet().width() > first.width());
            w->click("Выход");
        });
        w->click("Печать Журнала");
    }

#ifdef Q_OS_WIN
    void missingPrinterIsReported()
    {
        QVERIFY2(QPrinterInfo::availablePrinterNames().isEmpty(),
                 "this test needs a Windows without printers");
        w->start();
        // Unticks the preview, so that the command goes straight to the printer.
        w->click("Просмотр");
        w->click("Печать Журнала");
        QVERIFY(w->takeMessages().join("").contains("не установлен принтер"));
    }
#endif
};

QTEST_MAIN(PreviewTest)
#include "preview_test.moc"
