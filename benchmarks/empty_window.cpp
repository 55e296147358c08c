// The floor of the start-up and memory figures: Qt Widgets showing a main window with nothing in it, as large
// as the program's own.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    const QApplication qt(argc, argv);
    QMainWindow window;
    window.showMaximized();
    return QApplication::exec();
}
