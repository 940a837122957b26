/*
 * Turns SIGTERM, SIGINT and SIGHUP into a Qt signal through a socket pair. The handler writes the
 * signal number as one byte to one end; a QSocketNotifier on the other end reads it in the event
 * loop and emits terminationRequested. The sockets, the pending flag and the saved actions are
 * file-level statics, so only one instance can work at a time. The destructor restores the earlier
 * handlers and closes both ends.
 */
#include "TerminationSignals.h"

#include <QSocketNotifier>
#include <array>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalSockets[2] = {-1, -1};
// Set by the handler and never cleared in this file, so pending() stays true after the first
// signal even once that signal has been read.
volatile std::sig_atomic_t signalPending = 0;
constexpr std::array handledSignals{SIGTERM, SIGINT, SIGHUP};
std::array<struct sigaction, handledSignals.size()> previousActions;

void writeSignal(int signalNumber)
{
    signalPending = 1;
    // The signal numbers handled here fit in one byte, so readSignal gets each number back
    // unchanged.
    const auto byte = static_cast<unsigned char>(signalNumber);
    // Nothing can be done about a failed write inside a signal handler; the signal is then lost.
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &byte, 1);
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent)
{
    // If the pair cannot be made, no handler is installed, and reassert does nothing because the
    // write end stays -1.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0)
        return;
    m_notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);

    struct sigaction action = {};
    action.sa_handler = writeSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls interrupted by these signals restart instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < handledSignals.size(); ++i)
        ::sigaction(handledSignals[i], &action, &previousActions[i]);
    m_installed = true;
}

TerminationSignals::~TerminationSignals()
{
    if (m_installed) {
        for (std::size_t i = 0; i < handledSignals.size(); ++i)
            ::sigaction(handledSignals[i], &previousActions[i], nullptr);
    }
    for (int &socket : signalSockets) {
        if (socket >= 0)
            ::close(socket);
        socket = -1;
    }
}

// Reinstalls the handler without saving the current actions. The actions saved by the constructor
// remain the ones the destructor restores.
void TerminationSignals::reassert()
{
    if (signalSockets[0] < 0)
        return;
    struct sigaction action = {};
    action.sa_handler = writeSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : handledSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

bool TerminationSignals::pending()
{
    return signalPending != 0;
}

void TerminationSignals::readSignal()
{
    unsigned char byte = 0;
    // Each call reads one byte. Several queued signals keep the notifier active until each one is
    // read.
    if (::read(signalSockets[1], &byte, 1) != 1)
        return;
    m_received = byte;
    emit terminationRequested(byte);
}
