#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Runs the command-line tool of this build and collects what it printed.
struct CliRun {
    int ExitCode = -1;
    QString Out;
    QString Err;

    // environment: variables set for this run only ("NAME=value").
    static CliRun Run(const QStringList& args, const QStringList& environment = {}) {
        QProcess process;
        if (!environment.isEmpty()) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            for (const QString& pair : environment)
                env.insert(pair.section('=', 0, 0), pair.section('=', 1));
            process.setProcessEnvironment(env);
        }
        process.start(QStringLiteral(TOLBREK_BINARY_DIR) + "/tolbrek-cli", args);
        process.waitForFinished(120000);
        CliRun run;
        run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.Out = QString::fromUtf8(process.readAllStandardOutput());
        run.Err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    // The value after "name: " in the output, or an empty text.
    QString Field(const QString& name) const {
        for (const QString& line : Out.split('\n'))
            if (line.startsWith(name + ": "))
                return line.mid(name.size() + 2);
        return {};
    }
};
