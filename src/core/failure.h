// How the program says that something could not be done.
#pragma once

#include <QString>

#include <stdexcept>

namespace selvinor {

// Carries a message for the user, in Russian: what could not be done, and why.
class Failure : public std::runtime_error
{
public:
    explicit Failure(const QString& message) : std::runtime_error(message.toStdString()) {}

    QString message() const { return QString::fromUtf8(what()); }
};

// The user has stopped a long piece of work. It ends the command without a message.
class Cancelled : public std::exception
{
};

// The error-ignore bracket, for a step whose failure is harmless.
template <class Step>
void err(Step&& step)
{
    try {
        step();
    } catch (const Failure&) {
    }
}

} // namespace selvinor
