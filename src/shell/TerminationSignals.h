#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP (a desktop logout, `systemctl stop`, Ctrl+C) into a Qt signal on the
// event loop, so the program ends through its normal exit path instead of being ignored or cut off.
// The handler only writes a byte to a socket pair; everything else runs on the window thread.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    // The number of the last signal received, 0 when none.
    int received() const { return m_received; }
    // True once a handled signal arrived: for work that runs without an event loop and checks between steps.
    static bool pending();
    // The database client library puts its own handlers in front at its first attachment; its handler shuts
    // every connection down before passing the signal on. Called after connecting, this puts ours back in
    // front so the program ends through its own exit path with its connection intact.
    static void reassert();

signals:
    void terminationRequested(int signalNumber);

private:
    void readSignal();

    QSocketNotifier *m_notifier = nullptr;
    int m_received = 0;
    bool m_installed = false;
};
