#include "app/main_menu.h"

#include "app/application.h"
#include "app/settings.h"
#include "app/splash.h"
#include "app/user_list.h"
#include "backup/errand.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QShortcut>

namespace selvinor {
namespace {

// One physical key, under the Latin and under the Russian layout.
struct Key {
    const char* modifier = nullptr;
    QChar latin;
    QChar russian;

    QString with(QChar letter) const { return QString(modifier) + '+' + letter; }
};

class MainMenu : public QMenuBar
{
public:
    explicit MainMenu(Application& application) : m_desk(application.desk())
    {
        addEntry(*this, "Контрагенты", {"ALT", 'C', u'С'}, [this] { startAnew(ScreenId::Journal); });
        QMenu* service = addMenu("Сервис");
        // The popup begins with a separator, which Qt would hide.
        service->setSeparatorsCollapsible(false);
        addEntry(*this, "Выход", {"ALT", 'X', u'Ч'}, [&application] { application.exit(); });
        addEntry(application, {}, {"ALT", 'S', u'Ы'},
                 [this, service] { setActiveAction(service->menuAction()); });

        service->addSeparator();
        m_export =
            addEntry(*service, {}, {"CTRL", 'E', u'У'}, [this] { startAnew(ScreenId::ExportChooser); });
        service->addSeparator();
        addEntry(*service, "Изменение имени и пароля\tCTRL+P", {"CTRL", 'P', u'З'},
                 [this] { showUserList(m_desk); });
        addEntry(*service, "Настройки  программы\tCTRL+N", {"CTRL", 'N', u'Т'},
                 [this] { showSettings(m_desk, [this] { followOfficeChoice(); }); });
        service->addSeparator();
        addEntry(*service, "Резервное копирование", {}, [this] { startAnew(ScreenId::BackupStart); });
        addEntry(*service, "Восстановление из резервной копии/предыдущей версии", {}, [this] {
            checkRightToRestore(m_desk.state());
            startAnew(ScreenId::RestoreStart);
        });
        service->addSeparator();
        addEntry(*service, "Лицензионное соглашение\tCTRL+L", {"CTRL", 'L', u'Д'},
                 [this] { m_desk.open({ScreenId::Agreement}); });
        addEntry(*service, "Помощь\tCTRL+H", {"CTRL", 'H', u'Р'}, [this] { m_desk.open({ScreenId::Help}); });
        addEntry(*service, "О программе\tCTRL+A", {"CTRL", 'A', u'Ф'}, [this] { showSplash(m_desk); });

        followOfficeChoice();
        connect(&m_desk, &Desk::dataReplaced, this, &MainMenu::followOfficeChoice);
        qApp->installEventFilter(new KeyGuard(*this));
    }

private:
    // A text box would keep some of the menu's keys, such as Ctrl+A and Ctrl+E, for itself.
    class KeyGuard : public QObject
    {
    public:
        explicit KeyGuard(MainMenu& menu) : QObject(&menu), m_menu(menu) {}

        bool eventFilter(QObject* receiver, QEvent* event) override
        {
            return event->type() == QEvent::ShortcutOverride && receiver->isWidgetType() &&
                   static_cast<QWidget*>(receiver)->window() == m_menu.window() &&
                   m_menu.m_keys.contains(QKeySequence(static_cast<QKeyEvent*>(event)->keyCombination()));
        }

    private:
        MainMenu& m_menu;
    };

    QAction* addEntry(QWidget& holder, const QString& caption, Key key, const Command& command)
    {
        QAction* entry = holder.addAction(caption, this, [this, command] { m_desk.run(command); });
        if (key.modifier) {
            auto* shortcut = new QShortcut(this);
            shortcut->setKeys({key.with(key.latin), key.with(key.russian)});
            connect(shortcut, &QShortcut::activated, entry, &QAction::trigger);
            // Where both layouts are installed, one press matches both letters.
            connect(shortcut, &QShortcut::activatedAmbiguously, entry, &QAction::trigger);
            m_keys += shortcut->keys();
        }
        return entry;
    }

    void startAnew(ScreenId screen)
    {
        m_desk.closeEverything();
        m_desk.open({screen});
    }

    void followOfficeChoice()
    {
        const bool openOffice = m_desk.state().oof == Office::OpenOffice;
        const bool smallScreen = m_desk.state().sizeFamily() == SizeFamily::Small;
        setObjectName(QString(smallScreen ? "menu1" : "menuq") + (openOffice ? "7" : ""));
        m_export->setText(openOffice ? "Экспорт в OO Calc\tCTRL+E" : "Экспорт в MS Excel\tCTRL+E");
    }

    Desk& m_desk;
    QAction* m_export = nullptr;
    QList<QKeySequence> m_keys;
};

} // namespace

void installMainMenu(Application& application)
{
    auto* menu = new MainMenu(application);
    menu->setFont(application.font());
    application.setMenuBar(menu);
    menu->show();
}

} // namespace selvinor
