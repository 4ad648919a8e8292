/*
 * Reports the moment of a widget's first paint through an event filter that removes itself
 * afterwards.
 */
#include "app/StartupProbe.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QTimer>
#include <cstdio>

void StartupProbe::InstallIfAsked(QObject* root, const char* widgetName) {
    const QByteArray asked = qgetenv("TOLBREK_FIRST_PAINT");
    if (asked.isEmpty())
        return;
    QObject* target = root->findChild<QObject*>(widgetName);
    if (!target)
        return;
    // Owned by root, so nobody else has to delete it.
    auto* probe = new StartupProbe(root);
    probe->QuitAfter = asked == "quit";
    target->installEventFilter(probe);
}

bool StartupProbe::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        std::fprintf(stderr, "first-paint %lld\n",
                     static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
        std::fflush(stderr);
        watched->removeEventFilter(this);
        // Quitting waits for the event loop, so the paint being delivered is finished first;
        // returning false lets it through.
        if (QuitAfter)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return false;
}
