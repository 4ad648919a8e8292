// apply: any text read as the JSON of a map, as "tolbrek-cli apply" reads a
// file, and applied to the ROM as the command line loads it (no map open).
// Once a map was applied without errors, its dump applied again must change
// nothing.
//
// Input: image (1 byte), the text.

#include "FuzzImages.h"
#include "exchange/MapApply.h"
#include "maps/MapJson.h"
#include "maps/MapOpening.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const FuzzImage& image = PickImage(in);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(in.Rest(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return 0;
    Session& s = LoadedImage(image, FuzzProgram::FirstMap::Closed);
    // A map refused, or one that already is as wanted, is opened, but
    // nothing of it is changed: the next run keeps the session.
    const ActionRun run(image, s);
    const MapApply::Outcome outcome = MapApply::ApplyMap(s, doc.object(), false);
    if (FuzzMessages& msg = FuzzProgram::Get().Msg; msg.Prints()) {
        for (const QString& e : outcome.Errors)
            msg.Outcome(e);
        for (const MapApply::FieldChange& c : outcome.Changes)
            msg.Outcome(c.Field + ": " + c.Old + " -> " + c.New);
    }
    if (outcome.Errors.isEmpty() && !outcome.Changes.empty()) {
        Maps::MapOeffnen(s, outcome.Ref, true);
        const QJsonDocument dump = QJsonDocument::fromJson(MapJson::OpenMapJson(s).toUtf8());
        if (!dump.isObject())
            FuzzFinding("the dump of an applied map is no JSON object");
        const MapApply::Outcome again = MapApply::ApplyMap(s, dump.object(), true);
        for (const QString& e : again.Errors)
            std::fprintf(stderr, "%s\n", qPrintable(e));
        for (const MapApply::FieldChange& c : again.Changes)
            std::fprintf(stderr, "%s: %s -> %s\n", qPrintable(c.Field), qPrintable(c.Old), qPrintable(c.New));
        if (!again.Errors.isEmpty() || !again.Changes.empty())
            FuzzFinding("the dump of an applied map, applied again, is refused or changes it");
    }
    return 0;
}
