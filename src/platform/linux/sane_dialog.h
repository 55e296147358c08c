// What the scanner's two dialogs share: a status line, a progress bar, two buttons, and work on SANE's
// thread.
#pragma once

#include "platform/linux/sane_library.h"

#include <QDialog>
#include <QFutureWatcher>

class QLabel;
class QProgressBar;

namespace selvinor {

// It closes at once when rejected, by the user or from outside; work under way winds down by itself.
class SaneDialog : public QDialog
{
public:
    // `content` and the confirming button are disabled while work goes on.
    SaneDialog(QWidget* window, const QString& title, QWidget* content, const QString& confirmCaption);

    // Shows the dialog until it closes, and tells whether it was accepted. A Failure in the work or in what
    // follows it closes the dialog and is thrown from here.
    bool run();

    QPushButton* confirmButton() const { return m_confirm; }
    void showReady(const QString& status);

    // Shows the work's progress, in per cent, and hands its result to `then`.
    template <class Result, class Then>
    void await(const QString& status, const QFuture<Result>& work, Then then)
    {
        auto* watcher = new QFutureWatcher<Result>(this);
        follow(status, watcher, [work, then] { then(work.result()); });
        watcher->setFuture(work);
    }

private:
    void follow(const QString& status, QFutureWatcherBase* watcher, const std::function<void()>& then);

    QWidget* m_content;
    QLabel* m_status;
    QProgressBar* m_progress;
    QPushButton* m_confirm;
    std::exception_ptr m_failure;
};

} // namespace selvinor
