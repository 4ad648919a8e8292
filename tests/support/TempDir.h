#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A folder that lives as long as the test, with helpers to put files in it.
class TempDir {
public:
    TempDir() { Dir.setAutoRemove(true); }
    QString Path() const { return Dir.path() + "/"; }
    QString File(const QString& name) const { return Dir.path() + "/" + name; }
    QString Write(const QString& name, const QByteArray& bytes) const {
        const QString path = File(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    QByteArray Read(const QString& name) const {
        QFile f(File(name));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

private:
    QTemporaryDir Dir;
};

// Dates the file's last change an hour back, as a file written long ago
// (ini files are shared once their times have settled).
inline bool BackdateFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadWrite) &&
           file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
}
