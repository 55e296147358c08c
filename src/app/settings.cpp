#include "app/settings.h"

#include "forms/bound_boxes.h"
#include "forms/controls.h"
#include "forms/dialog.h"
#include "forms/layout.h"
#include "forms/look.h"

#include <QColorDialog>
#include <QRadioButton>

namespace selvinor {
namespace {

QWidget* officeChoice(Desk& desk, Record settings, const Command& onChanged)
{
    auto* microsoft = new QRadioButton("MS Office");
    auto* openOffice = new QRadioButton("OpenOffice.org");
    const auto showChoice = [=, &desk] {
        (desk.state().oof == Office::OpenOffice ? openOffice : microsoft)->setChecked(true);
    };
    const auto offer = [&](QRadioButton* option, Office office) {
        QObject::connect(option, &QRadioButton::clicked, option, [=, &desk] {
            desk.run([&] {
                if (desk.state().oof == office)
                    return;
                settings.write({{nast.kl9, office == Office::OpenOffice}});
                desk.state().oof = office;
                onChanged();
            });
            showChoice();
        });
    };
    offer(microsoft, Office::Microsoft);
    offer(openOffice, Office::OpenOffice);
    showChoice();
    return group("Для вывода отчетов в Office использовать", row({microsoft, openOffice, stretch}));
}

QLayout* colourChoice(Desk& desk, Record settings, const QString& caption, const NumberField& field,
                      Colour& colour)
{
    auto* sample = new QPushButton;
    const auto showColour = [sample, &colour] {
        sample->setStyleSheet(
            QString(
                "QPushButton { background: %1; border: 1px solid #80868F } QPushButton:focus { border: 2px solid #2B67C2 }")
                .arg(toQColor(colour).name()));
    };
    QObject::connect(sample, &QPushButton::clicked, sample, [=, &desk, &field, &colour] {
        desk.run([&] {
            // Over the sample itself, the picker's buttons would take on the sample's style.
            const QColor picked = QColorDialog::getColor(toQColor(colour), sample->window(), "Выбор цвета");
            if (!picked.isValid())
                return;
            settings.write({{field, toColour(picked)}});
            colour = toColour(picked);
            showColour();
            desk.update();
        });
    });
    showColour();
    sample->setAutoDefault(false);
    sample->setFixedSize(desk.scaled(56), desk.scaled(22));
    sample->setToolTip("Выбрать цвет");
    return row({sample, label(caption, sample), stretch});
}

} // namespace

void loadSettings(const Row& settings, GlobalState& state)
{
    state.svt1 = settings[nast.svtt7];
    state.svt7 = settings[nast.svtt8];
    state.ccc98 = settings[nast.svtt98];
    state.pogena = settings[nast.pokgen];
    state.oof = settings[nast.kl9] ? Office::OpenOffice : Office::Microsoft;
}

void showSettings(Desk& desk, const Command& onOfficeChanged)
{
    GlobalState& state = desk.state();
    const Record settings = desk.database().first(nast);
    // Another workstation may have changed them.
    loadSettings(settings.read(), state);
    onOfficeChanged();

    Dialog dialog(desk, "nast", "Настройки программы");
    auto* legacyFields = new BoundCheck(desk, "Показывать Gen поля (для совместимости со старыми версиями)",
                                        settings, nast.pokgen);
    QObject::connect(legacyFields, &BoundCheck::written, &dialog,
                     [&state](bool ticked) { state.pogena = ticked; });
    dialog.setLayout(column({
        group({}, column({new BoundCheck(desk, "Отключить заставку", settings, nast.kl), loginSwitch(desk),
                          legacyFields})),
        group({},
              column({
                  colourChoice(desk, settings, "Цвет черного списка\nконтрагентов", nast.svtt7, state.svt1),
                  colourChoice(desk, settings, "Цвет курсора в журнале", nast.svtt8, state.svt7),
                  colourChoice(desk, settings, "Цвет полей, заполняемых\nиз справочников", nast.svtt98,
                               state.ccc98),
              })),
        officeChoice(desk, settings, onOfficeChanged),
        row({stretch, commandButton(desk, "Выход", "close", [&dialog] { dialog.accept(); })}),
    }));
    desk.showModal(dialog);
}

void showFirstStartInformation(Desk& desk)
{
    const Record settings = desk.database().first(nast);
    Dialog dialog(desk, "anap", "Информация");
    QPushButton* ok = commandButton(desk, "ОК", "_save", [&dialog] { dialog.accept(); });
    dialog.setLayout(column({
        label("OpenOffice.org рекомендуется использовать версии 2.2 и выше"),
        label("MS Office рекомендуется использовать версии 2000 и старше"),
        officeChoice(desk, settings, [] {}),
        row({new BoundCheck(desk, "Не показывать в дальнейшем", settings, nast.pernap), stretch, ok}),
    }));
    ok->setDefault(true);
    ok->setFocus();
    desk.showModal(dialog);
}

QCheckBox* loginSwitch(Desk& desk)
{
    auto* box = new BoundCheck(desk, "Отключить вход по паролю", desk.database().first(nast), nast.kl1);
    box->setEnabled(!desk.state().isRestricted());
    return box;
}

} // namespace selvinor
