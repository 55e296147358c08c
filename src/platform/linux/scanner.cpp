/*
 * Implements the scanner driver with SANE by keeping the library alive and passing the chosen
 * source from one dialog to the next. start() must come first, as the other dialogs use the
 * library it creates.
 */
#include "platform/linux/scan_setup_dialog.h"
#include "platform/linux/scan_source_dialog.h"
#include "platform/scanner_driver.h"

namespace selvinor {

struct Scanner::Driver::State {
    QWidget* window = nullptr;
    std::unique_ptr<SaneLibrary> sane;
    ScanSource source;
};

Scanner::Driver::Driver(QWidget* window) : m_state(std::make_unique<State>())
{
    m_state->window = window;
}

// Defined here because destroying the unique_ptr needs the complete State.
Scanner::Driver::~Driver() = default;

void Scanner::Driver::start()
{
    // Many of SANE's drivers notice a newly connected scanner only when they start.
    m_state->sane.reset();
    // The old library must go first: its user count then drops to 0 and sane_exit() runs before
    // the new sane_init(). Creating the new one earlier would keep the count above 0 and restart
    // nothing.
    m_state->sane = std::make_unique<SaneLibrary>();
}

bool Scanner::Driver::selectSource()
{
    const auto chosen = chooseScanSource(m_state->window, *m_state->sane, noScanner);
    // Cancelling also forgets a source chosen earlier.
    m_state->source = chosen.value_or(ScanSource());
    return chosen.has_value();
}

QList<QImage> Scanner::Driver::acquire(bool showUI, int maxImages)
{
    return ScanSetupDialog(m_state->window, *m_state->sane, {m_state->source, presetDpi, maxImages, showUI})
        .run();
}

void Scanner::Driver::releaseSource()
{
    m_state->source = {};
}

} // namespace selvinor
