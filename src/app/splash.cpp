#include "app/splash.h"

#include "forms/dialog.h"
#include "forms/layout.h"

#include <QLabel>
#include <QTimer>

namespace selvinor {
namespace {

class Splash : public Dialog
{
public:
    explicit Splash(Desk& desk) : Dialog(desk, "zast", "О программе")
    {
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        auto* image = new QLabel;
        image->setPixmap(QPixmap(":/zastav.jpg"));
        setLayout(column({image}));
        layout()->setContentsMargins({});
        QTimer::singleShot(std::chrono::seconds(2), this, &QDialog::accept);
    }

protected:
    void keyPressEvent(QKeyEvent*) override { accept(); }
    void mousePressEvent(QMouseEvent*) override { accept(); }
};

} // namespace

void showSplash(Desk& desk)
{
    Splash splash(desk);
    desk.showModal(splash);
}

} // namespace selvinor
