#pragma once

#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <chrono>
#include <vector>

// A bus of the test's own, so no test reaches the real session. A test skips only where no
// daemon is installed; one that is installed but does not start fails the test.
class PrivateBus
{
public:
    PrivateBus()
    {
        const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
        if (daemon.isEmpty())
            return;
        Installed = true;
        Daemon.start(daemon, {"--session", "--nofork", "--print-address=1"});
        // A loaded machine may take seconds to start it: only a hang reaches the limit.
        const QDeadlineTimer limit(std::chrono::seconds(120));
        while (!Daemon.canReadLine() && Daemon.waitForReadyRead(static_cast<int>(limit.remainingTime()))) {
        }
        if (Daemon.canReadLine())
            Address = QString::fromUtf8(Daemon.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        for (const QString& name : Names)
            QDBusConnection::disconnectFromBus(name);
        Daemon.kill();
        Daemon.waitForFinished();
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool IsInstalled() const { return Installed; }
    bool IsRunning() const { return !Address.isEmpty(); }

    QDBusConnection Connect(const QString& name)
    {
        Names.push_back(name);
        return QDBusConnection::connectToBus(Address, name);
    }

private:
    bool Installed = false;
    QProcess Daemon;
    QString Address;
    std::vector<QString> Names;
};
