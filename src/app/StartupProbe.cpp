#include "app/StartupProbe.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <cstdio>

void StartupProbe::InstallIfAsked(QObject* root, const char* widgetName, std::function<bool()> visit) {
    const QByteArray asked = qgetenv("TOLBREK_FIRST_PAINT");
    if (asked.isEmpty())
        return;
    QObject* target = root->findChild<QObject*>(widgetName);
    if (!target)
        return;
    auto* probe = new StartupProbe(root);
    probe->Target = target;
    probe->QuitAfter = asked == "quit";
    if (visit) {
        probe->Wanted = std::max(0, qEnvironmentVariableIntValue("TOLBREK_VISIT_MAPS"));
        probe->Visit = std::move(visit);
    }
    target->installEventFilter(probe);
}

long StartupProbe::PeakMemoryKiB() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

bool StartupProbe::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::Paint || State == Awaiting::Nothing)
        return false;
    if (State == Awaiting::FirstPaint) {
        std::fprintf(stderr, "first-paint %lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
        std::fflush(stderr);
        // The high-water mark once this paint and what it posted are done.
        QTimer::singleShot(0, this, [this] {
            std::fprintf(stderr, "peak-memory %ld\n", PeakMemoryKiB());
            std::fflush(stderr);
            VisitNext();
        });
    } else {
        // The map opened last is painted: the next one once this paint is done.
        QTimer::singleShot(0, this, &StartupProbe::VisitNext);
    }
    State = Awaiting::Nothing;
    return false;
}

void StartupProbe::VisitNext() {
    if (Visited == Wanted) {
        Finish();
        return;
    }
    State = Awaiting::VisitPaint;
    ++Visited;
    if (!Visit()) {
        State = Awaiting::Nothing;
        Finish();
    }
}

void StartupProbe::Finish() {
    if (Visited > 0) {
        std::fprintf(stderr, "visited-peak-memory %ld\n", PeakMemoryKiB());
        std::fflush(stderr);
    }
    Target->removeEventFilter(this);
    if (QuitAfter)
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}
