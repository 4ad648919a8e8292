#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The environment of a run of the command-line tool: the tests read its
// German texts, whatever language the build folder's settings hold, plus
// variables for this run only ("NAME=value").
inline QProcessEnvironment CliEnvironment(const QStringList& environment = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TOLBREK_LANGUAGE", "Deutsch");
    for (const QString& pair : environment)
        env.insert(pair.section('=', 0, 0), pair.section('=', 1));
    return env;
}

// Runs the command-line tool of this build and collects what it printed.
struct CliRun {
    int ExitCode = -1;
    QString Out;
    QString Err;

    static CliRun Run(const QStringList& args, const QStringList& environment = {}) {
        QProcess process;
        process.setProcessEnvironment(CliEnvironment(environment));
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
