// A plug-in that lets a test see into the running program as a screen reader would. It only looks: to each
// line on the standard input it answers with one line that lists the controls of the active window.

#include <QAccessible>
#include <QApplication>
#include <QGenericPlugin>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>
#include <QWidget>

#include <iostream>

namespace {

bool isPointedAt(const QAccessibleInterface& control)
{
    const auto* widget = qobject_cast<const QWidget*>(control.object());
    return control.rect().contains(QCursor::pos()) && (!widget || widget->underMouse());
}

QJsonArray controlsOf(QWidget& window)
{
    QJsonArray controls;
    for (QList pending{QAccessible::queryAccessibleInterface(&window)}; !pending.isEmpty();) {
        const QAccessibleInterface* control = pending.takeFirst();
        // A caption has the name of its box, and would be taken for it.
        if (!control || control->state().invisible || control->role() == QAccessible::StaticText)
            continue;
        const QPoint centre = control->rect().center();
        controls << QJsonObject{{"name", control->text(QAccessible::Name)},
                                {"value", control->text(QAccessible::Value)},
                                {"focused", bool(control->state().focused)},
                                {"inMenu", control->role() == QAccessible::MenuItem},
                                {"pointedAt", isPointedAt(*control)},
                                {"x", centre.x()},
                                {"y", centre.y()}};
        for (int index = 0; index < control->childCount(); ++index)
            pending << control->child(index);
    }
    return controls;
}

void answer()
{
    QJsonArray controls;
    QWidget* window = QApplication::activeWindow();
    const QWidget* modal = QApplication::activeModalWidget();
    // A window that a dialog is about to cover would take no click.
    if (window && (!modal || modal == window))
        controls = controlsOf(*window);
    std::cout << QJsonDocument(controls).toJson(QJsonDocument::Compact).constData() << std::endl;
}

} // namespace

class Onlooker : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "onlooker.json")

public:
    QObject* create(const QString&, const QString&) override
    {
        auto* questions = new QSocketNotifier(fileno(stdin), QSocketNotifier::Read);
        connect(questions, &QSocketNotifier::activated, questions, [questions] {
            if (std::string question; std::getline(std::cin, question))
                answer();
            else
                questions->setEnabled(false);
        });
        return questions;
    }
};

#include "onlooker.moc"
