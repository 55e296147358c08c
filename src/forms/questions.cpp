#include "forms/questions.h"

#include <QApplication>
#include <QPushButton>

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
