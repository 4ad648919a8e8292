#pragma once

#include <QObject>
#include <functional>

// For the start-up benchmark (bench/startup.sh): with TOLBREK_FIRST_PAINT set
// in the environment, the first paint of the widget so named (the map view,
// "MapBox") prints "first-paint <milliseconds since the epoch>" to stderr,
// and once that paint has settled "peak-memory <KiB>" (the process's
// high-water mark of resident memory). With TOLBREK_VISIT_MAPS=N the probe
// then opens N maps one after the other (visit opens the next one and says
// whether there was one), each once the one before is painted, and prints
// "visited-peak-memory <KiB>". With TOLBREK_FIRST_PAINT=quit the program then ends. Without the
// variable nothing is installed.
class StartupProbe : public QObject {
public:
    // Watches the child of root named widgetName, when the environment asks.
    static void InstallIfAsked(QObject* root, const char* widgetName,
                               std::function<bool()> visit = {});
    // The VmHWM line of /proc/self/status in KiB; -1 when it cannot be read.
    static long PeakMemoryKiB();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    // Opens the next map, or ends the probe when all are visited.
    void VisitNext();
    void Finish();

    enum class Awaiting { FirstPaint, VisitPaint, Nothing };
    Awaiting State = Awaiting::FirstPaint;
    QObject* Target = nullptr;
    bool QuitAfter = false;
    int Wanted = 0;
    int Visited = 0;
    std::function<bool()> Visit;
};
