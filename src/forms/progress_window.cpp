/*
 * Keeps the windows alive during long work on their own thread by running events from inside the
 * work's progress calls. withProgress() holds the ProgressWindow on the stack and gives the work a
 * callback to report(), which moves the bar and lets Qt paint. "Отмена" only sets a flag during
 * those events; report() then throws Cancelled up through the work, and unwinding destroys the
 * window.
 */
#include "forms/progress_window.h"

#include "core/failure.h"
#include "forms/controls.h"
#include "forms/layout.h"
#include "forms/questions.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QProgressBar>

namespace selvinor {
namespace {

class ProgressWindow : public QDialog
{
public:
    ProgressWindow(QWidget& over, const QString& text, Cancellable cancellable)
        : QDialog(frontWindow(over), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
          m_cancellable(cancellable)
    {
        setObjectName("progress");
        setWindowTitle("Подождите");
        setModal(true);
        QPushButton* cancel = nullptr;
        if (cancellable == Cancellable::Yes) {
            cancel = new QPushButton("Отмена");
            connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        }
        m_bar->setMinimumWidth(fontMetrics().averageCharWidth() * 50);
        setLayout(column({label(text, m_bar), m_bar, row({stretch, cancel})}));
        m_clock.start();
    }

    void report(qint64 done, qint64 total)
    {
        constexpr int paintEveryMs = 50, showAfterMs = 300, steps = 1000;
        if (m_clock.elapsed() >= m_lastPainted + paintEveryMs) {
            m_bar->setMaximum(total > 0 ? steps : 0);
            // With 30 of 40 done the bar stands at 750 of 1000. A total of zero or less makes the
            // range 0 to 0, Qt's busy bar, and is never divided by.
            m_bar->setValue(total > 0 ? static_cast<int>(std::min(done, total) * steps / total) : 0);
            if (m_clock.elapsed() >= showAfterMs)
                show();
            // Until this window shields the others, keys and clicks have to wait.
            QApplication::processEvents(isVisible() ? QEventLoop::AllEvents
                                                    : QEventLoop::ExcludeUserInputEvents);
            m_lastPainted = m_clock.elapsed();
        }
        if (m_cancelled)
            throw Cancelled();
    }

    // Escape comes here too, through reject(). The base is not called, so the window goes on
    // shielding the others until the work has unwound.
    void done(int) override { m_cancelled = m_cancellable == Cancellable::Yes; }

private:
    Cancellable m_cancellable;
    QProgressBar* m_bar = new QProgressBar;
    QElapsedTimer m_clock;
    qint64 m_lastPainted = 0;
    bool m_cancelled = false;
};

} // namespace

void withProgress(QWidget& over, const QString& text, Cancellable cancellable,
                  const std::function<void(const Progress&)>& work)
{
    ProgressWindow window(over, text, cancellable);
    work([&window](qint64 done, qint64 total) { window.report(done, total); });
}

} // namespace selvinor
