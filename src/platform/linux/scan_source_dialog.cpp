/*
 * Searches for scanners on SANE's thread while a dialog shows the progress, then lists them for
 * the user. The list rows and the kept sources share one order, so the accepted row leads back to
 * its source. Cancelling gives an empty optional.
 */
#include "platform/linux/scan_source_dialog.h"

#include "platform/linux/sane_dialog.h"

#include <QListWidget>
#include <QPushButton>

namespace selvinor {

std::optional<ScanSource> chooseScanSource(QWidget* window, const SaneLibrary& sane, const QString& noneFound)
{
    auto* list = new QListWidget;
    list->setAccessibleName("Сканеры");
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SaneDialog dialog(window, "Выбор сканера", list, "Выбрать");
    dialog.setObjectName("scanSource");
    QObject::connect(dialog.confirmButton(), &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);

    QList<ScanSource> sources;
    const auto search = sane.run<QList<ScanSource>>([](auto&) { return findScanSources(); });
    dialog.await("Идёт поиск сканеров…", search, [&](const QList<ScanSource>& found) {
        // Thrown inside the callback, this closes the dialog and comes out of dialog.run() below.
        if (found.isEmpty())
            throw Failure(noneFound);
        sources = found;
        // One scanner is often found through two drivers; only SANE's name tells them apart.
        for (const ScanSource& source : found)
            list->addItem(QString("%1 (%2)").arg(source.title, QString::fromUtf8(source.name)));
        // Preselecting a row matters: currentRow() would be -1 without a selection, and at() below
        // needs a valid index.
        list->setCurrentRow(0);
        dialog.showReady("Выберите сканер из списка.");
        list->setFocus();
    });

    if (!dialog.run())
        return std::nullopt;
    return sources.at(list->currentRow());
}

} // namespace selvinor
