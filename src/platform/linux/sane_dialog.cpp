/*
 * A dialog around a given content widget that alternates between waiting for the user and
 * following background work. While work runs, content and confirm button are disabled and only
 * cancelling is left; showReady gives them back. A failure in the follow-up step closes the dialog
 * and comes out of run as an exception.
 */
#include "platform/linux/sane_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace selvinor {

SaneDialog::SaneDialog(QWidget* window, const QString& title, QWidget* content, const QString& confirmCaption)
    : QDialog(window), m_content(content), m_status(new QLabel), m_progress(new QProgressBar),
      m_confirm(new QPushButton(confirmCaption))
{
    setWindowTitle(title);
    m_progress->setAccessibleName("Ход работы сканера");
    // The hidden bar keeps its room, so the layout does not jump between the two states.
    QSizePolicy keepingItsPlace = m_progress->sizePolicy();
    keepingItsPlace.setRetainSizeWhenHidden(true);
    m_progress->setSizePolicy(keepingItsPlace);

    auto* buttons = new QDialogButtonBox;
    buttons->addButton(m_confirm, QDialogButtonBox::AcceptRole);
    buttons->addButton("Отмена", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_content);
    layout->addWidget(m_status);
    layout->addWidget(m_progress);
    layout->addWidget(buttons);
    layout->addStrut(fontMetrics().averageCharWidth() * 48);
    m_confirm->setDefault(true);
}

bool SaneDialog::run()
{
    const int answer = exec();
    // Thrown only here, after the event loop has ended, as Qt does not support exceptions passing
    // through it.
    if (m_failure)
        std::rethrow_exception(m_failure);
    return answer == Accepted;
}

void SaneDialog::showReady(const QString& status)
{
    m_status->setText(status);
    m_progress->hide();
    m_content->setEnabled(true);
    m_confirm->setEnabled(true);
    m_confirm->setFocus();
}

void SaneDialog::follow(const QString& status, QFutureWatcherBase* watcher, const std::function<void()>& then)
{
    m_status->setText(status);
    // An empty range shows a busy bar; the first percentage above 0 turns it into a scale of 100.
    m_progress->setRange(0, 0);
    m_progress->show();
    m_content->setEnabled(false);
    m_confirm->setEnabled(false);

    connect(watcher, &QFutureWatcherBase::progressValueChanged, this, [this](int percent) {
        m_progress->setMaximum(percent > 0 ? 100 : 0);
        m_progress->setValue(percent);
    });
    connect(watcher, &QFutureWatcherBase::finished, this, [this, then] {
        try {
            then();
        } catch (const Failure&) {
            // Stored before the dialog closes, so that run finds it once exec returns.
            m_failure = std::current_exception();
            reject();
        }
    });
    connect(this, &QDialog::rejected, watcher, [this, watcher] {
        // Disconnected first, so that the end of the cancelled work can no longer call the
        // follow-up step on a closed dialog.
        watcher->disconnect(this);
        watcher->cancel();
    });
}

} // namespace selvinor
