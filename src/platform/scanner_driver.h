// The part of the scanner that each system supplies in its own scanner.cpp.
#pragma once

#include "platform/scanner.h"

namespace selvinor {

// Whatever goes wrong is thrown as a Failure.
class Scanner::Driver
{
public:
    static constexpr int presetDpi = 100;
    static constexpr auto noScanner = "Сканер не обнаружен!";

    explicit Driver(QWidget* window);
    ~Driver();

    // Makes the system's scanning service ready, afresh on every call. Comes before the rest.
    void start();

    // False if the user chooses nothing; fails with `noScanner` if there is nothing to choose from.
    bool selectSource();

    // Scans with the chosen source. Each image carries its resolution; there is none if the user cancels.
    QList<QImage> acquire(bool showUI, int maxImages);

    void releaseSource();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace selvinor
