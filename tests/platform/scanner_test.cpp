#include "core/files.h"
#include "fixtures/test_scanner.h"
#include "platform/linux/sane_frame.h"
#include "platform/linux/sane_library.h"
#include "platform/scanner.h"
#include "platform/session.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>

using namespace selvinor;

namespace {

// Tried on the open dialog until it says that it has been done.
using Step = std::function<bool(QDialog&)>;

Step press(const QString& caption)
{
    return [caption](QDialog& dialog) {
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->text() == caption && button->isEnabled()) {
                QTest::mouseClick(button, Qt::LeftButton);
                return true;
            }
        }
        return false;
    };
}

Step pick(const QString& boxName, const QString& item)
{
    return [=](QDialog& dialog) {
        auto* box = dialog.findChild<QComboBox*>(boxName);
        box->setCurrentText(item);
        return box->currentText() == item;
    };
}

bool scanIsUnderWay(QDialog& dialog)
{
    return dialog.findChild<QProgressBar*>()->value() > 0;
}

bool shutDownTheSystem(QDialog&)
{
    return std::raise(SIGTERM) == 0;
}

class User : public QTimer
{
public:
    explicit User(QList<Step> steps)
    {
        callOnTimeout([left = std::move(steps)]() mutable {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog && !left.isEmpty() && left.first()(*dialog))
                left.removeFirst();
        });
        start(1);
    }
};

void scan(Scanner& scanner, const QList<Step>& stepsInSetup = {press("Сканировать")})
{
    const User user(QList{press("Выбрать")} + stepsInSetup);
    const QSignalSpy ended(&scanner, &Scanner::PostScan);
    scanner.StartDevice();
    QCOMPARE(scanner.SelectSource(), 1);
    scanner.Acquire();
    QCOMPARE(ended.size(), 1);
}

} // namespace

class ScannerTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    QString m_path = m_folder.filePath("file37a10.JPG");

    QImage saved(Scanner& scanner) const
    {
        return scanner.SaveImage(0, m_path) ? QImage::fromData(readFile(m_path), "JPEG") : QImage();
    }

private slots:
    void scanBecomesAJpegWithThePresetOrTheChosenSettings()
    {
        const TestScanner device;
        Scanner scanner(nullptr);
        scan(scanner);
        QCOMPARE(scanner.errorCode(), 0);
        QCOMPARE(scanner.numImages(), 1);
        QImage image = saved(scanner);
        QCOMPARE(image.size(), QSize(314, 393));
        QCOMPARE(image.dotsPerMeterX(), 3937);
        QVERIFY(image.allGray());

        scan(scanner, {pick("resolution", "200 dpi"), pick("colourMode", "Цветной"), press("Сканировать")});
        image = saved(scanner);
        QCOMPARE(image.size(), QSize(629, 787));
        QCOMPARE(image.dotsPerMeterY(), 7874);
        QVERIFY(!image.allGray());
    }

    void everyKindOfFrameGivesTheSamePicture_data()
    {
        QTest::addColumn<QByteArrayList>("settings");
        QTest::newRow("16 bits") << QByteArrayList{"depth 16"};
        QTest::newRow("1 bit") << QByteArrayList{"depth 1"};
        QTest::newRow("1 bit in colour") << QByteArrayList{"depth 1", "mode Color"};
        QTest::newRow("three passes") << QByteArrayList{"mode Color", "three-pass true"};
        QTest::newRow("padded lines") << QByteArrayList{"mode Color", "ppl-loss 7"};
        QTest::newRow("unknown length") << QByteArrayList{"hand-scanner true"};
    }

    void everyKindOfFrameGivesTheSamePicture()
    {
        QFETCH(QByteArrayList, settings);
        const TestScanner device(TestScanner::State::Working, settings << "test-picture Grid");
        Scanner scanner(nullptr);
        scan(scanner);
        const QImage image = saved(scanner);
        QVERIFY2(!image.isNull(), qPrintable(scanner.errorString()));
        // A chessboard of 10 mm squares, white in its corner.
        QVERIFY(qGray(image.pixel(20, 20)) > 250);
        QVERIFY(qGray(image.pixel(60, 20)) < 5);
        QVERIFY(qGray(image.pixel(220, 375)) > 250);
        QVERIFY(qGray(image.pixel(260, 375)) < 5);
    }

    void coloursLandInTheirOwnChannels()
    {
        QImage passes;
        addFrame(passes, {SANE_FRAME_BLUE, SANE_FALSE, 1, 1, 1, 8}, "\xc0");
        addFrame(passes, {SANE_FRAME_RED, SANE_FALSE, 1, 1, 1, 8}, "\x10");
        addFrame(passes, {SANE_FRAME_GREEN, SANE_TRUE, 1, 1, 1, 8}, "\x80");
        QCOMPARE(passes.pixel(0, 0), qRgb(0x10, 0x80, 0xc0));

        QImage deep;
        const quint16 samples[] = {0x10ff, 0x80ff, 0xc0ff};
        addFrame(deep, {SANE_FRAME_RGB, SANE_TRUE, 6, 1, 1, 16}, {reinterpret_cast<const char*>(samples), 6});
        QCOMPARE(deep.pixel(0, 0), qRgb(0x10, 0x80, 0xc0));
    }

    void feederScansUnattendedUpToTheLimitAndIsLetGo()
    {
        const TestScanner device(TestScanner::State::Working, {R"(scan-source "Automatic Document Feeder")"});
        Scanner scanner(nullptr);
        scanner.showUI = false;
        scanner.maxImages = 3;
        scan(scanner, {});
        QCOMPARE(scanner.numImages(), 3);

        scanner.maxImages = 50;
        scanner.disableAfterAcquire = true;
        scanner.Acquire();
        QCOMPARE(scanner.errorString(), "");
        QVERIFY(scanner.numImages() > 3 && scanner.numImages() <= 10);

        scanner.Acquire();
        QCOMPARE(scanner.errorString(), "Не удалось начать сканирование: сканер не выбран.");
    }

    void jamIsReportedAndTheOldFileStays()
    {
        const TestScanner device(TestScanner::State::Jammed);
        replaceFile(m_path, "old");
        Scanner scanner(nullptr);
        scan(scanner);
        QVERIFY(scanner.errorCode() != 0);
        QCOMPARE(scanner.errorString(), "Не удалось выполнить сканирование: в сканере замялась бумага.");
        QCOMPARE(scanner.SaveImage(0, m_path), 0);
        QCOMPARE(readFile(m_path), "old");
    }

    void failedSaveIsReported()
    {
        const TestScanner device;
        Scanner scanner(nullptr);
        scan(scanner);
        QCOMPARE(scanner.SaveImage(0, m_folder.filePath("missing/scan.JPG")), 0);
        QVERIFY(scanner.errorString().contains("папка не найдена"));
    }

    void cancellingAtAnyPointLeavesNoImageAndNoError()
    {
        const TestScanner device(TestScanner::State::Slow);
        Scanner scanner(nullptr);
        onSessionEnd(&scanner, [] { qobject_cast<QDialog*>(QApplication::activeModalWidget())->reject(); });
        const QList<Step> ways[] = {
            {press("Отмена")},
            {press("Сканировать"), scanIsUnderWay, press("Отмена")},
            {press("Сканировать"), scanIsUnderWay, shutDownTheSystem},
        };
        for (const auto& steps : ways) {
            scan(scanner, steps);
            QCOMPARE(scanner.numImages(), 0);
            QCOMPARE(scanner.errorString(), "");
        }
        const User user({press("Отмена")});
        QCOMPARE(scanner.SelectSource(), 0);
        QCOMPARE(scanner.errorString(), "");
    }

    void absentScannerIsReportedAndFoundOnceConnected()
    {
        Scanner scanner(nullptr);
        {
            const TestScanner device(TestScanner::State::Absent);
            scanner.StartDevice();
            QCOMPARE(scanner.SelectSource(), 0);
            QCOMPARE(scanner.errorString(), "Сканер не обнаружен!");
        }
        const TestScanner device;
        scan(scanner);
        QCOMPARE(scanner.numImages(), 1);
    }

    // Last, because SANE's thread is lost for good. If this program does not end, neither would the real one.
    void stuckDriverHoldsUpNeitherTheWindowNorTheExit()
    {
        const TestScanner device;
        SaneLibrary().run<bool>([](QPromise<bool>&) {
            QSemaphore().acquire();
            return true;
        });
        Scanner scanner(nullptr);
        const User user({press("Отмена")});
        scanner.StartDevice();
        QCOMPARE(scanner.SelectSource(), 0);
    }
};

QTEST_MAIN(ScannerTest)
#include "scanner_test.moc"
