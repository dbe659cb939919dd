#pragma once

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

/// A sound server of the bench's own, with a sink that plays into nothing, for the reads that are heard. It runs
/// only where the pulseaudio program is installed, and must be up before anything asks Qt for a sound output.
class SoundServer {
public:
    SoundServer() {
        if (QStandardPaths::findExecutable("pulseaudio").isEmpty() || !mRuntime.isValid())
            return;
        QFile::setPermissions(mRuntime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", mRuntime.path().toLocal8Bit());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", mRuntime.path());
        mServer.setProcessEnvironment(environment);
        mServer.start("pulseaudio", {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                                     "--load=module-null-sink sink_name=bench", "--load=module-native-protocol-unix"});
        mServer.waitForStarted(5000);
        for (int tries = 0; tries < 50 && mServer.state() == QProcess::Running; ++tries) {
            QProcess info;
            info.start("pactl", {"info"});
            if (info.waitForFinished(2000) && info.exitStatus() == QProcess::NormalExit && info.exitCode() == 0)
                return;
            QThread::msleep(100);
        }
    }
    ~SoundServer() {
        mServer.terminate();
        if (!mServer.waitForFinished(5000))
            mServer.kill();
    }

private:
    QTemporaryDir mRuntime;
    QProcess mServer;
};
