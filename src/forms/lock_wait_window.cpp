#include "forms/lock_wait_window.h"

#include "forms/layout.h"
#include "forms/questions.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>

namespace selvinor {
namespace {

using namespace std::chrono_literals;

class LockWaitWindow : public QDialog
{
public:
    explicit LockWaitWindow(QWidget& over)
        : QDialog(frontWindow(over), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    {
        setObjectName("lockWait");
        setWindowTitle("Подождите");
        setWindowModality(Qt::ApplicationModal);
        auto* text =
            new QLabel("База данных занята другим рабочим местом.\nПрограмма ждет, когда оно ее освободит.");
        text->setTextFormat(Qt::PlainText);
        auto* cancel = new QPushButton("Отмена");
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        setLayout(column({text, row({stretch, cancel, stretch})}));
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    }

    bool isCancelled() const { return m_cancelled; }

    void done(int) override { m_cancelled = true; }

private:
    bool m_cancelled = false;
};

} // namespace

LockWatch lockWatchOver(QWidget& over)
{
    // Shared by the two calls, and by the copies that the connection may make of them.
    auto window = std::make_shared<std::unique_ptr<LockWaitWindow>>();
    const QPointer<QWidget> owner(&over);
    return {
        .waiting =
            [window, owner](std::chrono::milliseconds waited) {
                constexpr auto patience = 500ms;
                if (waited < patience || !owner)
                    return true;
                if (!*window) {
                    *window = std::make_unique<LockWaitWindow>(*owner);
                    (*window)->show();
                }
                constexpr int mostMs = 20;
                QApplication::processEvents(QEventLoop::AllEvents, mostMs);
                return !(*window)->isCancelled();
            },
        .ended =
            [window] {
                if (!*window)
                    return;
                window->reset();
                // What could not be fetched while waiting is fetched now.
                for (QWidget* shown : QApplication::topLevelWidgets())
                    shown->update();
            },
    };
}

} // namespace selvinor
