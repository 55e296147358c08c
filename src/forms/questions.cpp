#include "forms/questions.h"

#include <QApplication>
#include <QGridLayout>
#include <QPushButton>
#include <QScreen>

namespace selvinor {
namespace {

class PlainMessageBox : public QMessageBox
{
public:
    PlainMessageBox(QWidget& over, const QString& message, const QString& title, Icon sign)
        : QMessageBox(frontWindow(over))
    {
        setIcon(sign);
        setWindowTitle(title.isEmpty() ? QApplication::applicationName() : title);
        setTextFormat(Qt::PlainText);
        setText(message);
        makeRoomForTitle();
    }

private:
    // A box sized for its text alone cut its title ("Вни… ние") under the window manager. A title bar sets
    // the title in bold, often centred, between the window's icon and up to three buttons, each about a line
    // and a quarter wide: so there is room for four of them on either side.
    void makeRoomForTitle()
    {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (!grid)
            return;
        QFont titleFont = font();
        titleFont.setBold(true);
        const QFontMetrics metrics(titleFont);
        const int room = metrics.horizontalAdvance(windowTitle()) + 10 * metrics.height();
        const int screenWidth = screen() ? screen()->availableGeometry().width() : room;
        grid->addItem(new QSpacerItem(std::min(room, screenWidth), 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
};

} // namespace

QWidget* frontWindow(QWidget& widget)
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : widget.window();
}

bool ask(QWidget& over, const QString& question, const QString& title, Answer preset)
{
    PlainMessageBox box(over, question, title, QMessageBox::Question);
    QPushButton* yes = box.addButton("Да", QMessageBox::YesRole);
    QPushButton* no = box.addButton("Нет", QMessageBox::NoRole);
    box.setDefaultButton(preset == Answer::Yes ? yes : no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void tell(QWidget& over, const QString& text, const QString& title, QMessageBox::Icon icon)
{
    PlainMessageBox box(over, text, title, icon);
    box.addButton("ОК", QMessageBox::AcceptRole);
    box.exec();
}

void showFailure(QWidget& over, const QString& message)
{
    tell(over, message, "Ошибка", QMessageBox::Warning);
}

} // namespace selvinor
