#pragma once

#include "app/RomLoader.h"
#include "gfx/MapPictureFiles.h"
#include "gfx/PictureOps.h"
#include "maps/MapJson.h"
#include "maps/MapListBuilder.h"
#include "maps/MapOpening.h"
#include "maps/MapResave.h"
#include "rom/TRom.h"
#include "sample/RomBuilder.h"
#include "support/FamilyPrinter.h"
#include "support/QtPrinters.h"
#include "support/SessionFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>
#include <exception>
#include <gtest/gtest.h>
#include <set>

// What the editor may say about a damaged ROM: the ROM layer's fixed texts
// and the built-in texts of the loading, map and graphics code. Anything
// else (a raw exception text, an empty box) means a path lost control.
inline bool IsProgramText(const QString& text) {
    static const QList<QRegularExpression> known = [] {
        const QString contact = QRegularExpression::escape(" Please contakt " + TRom::Contact());
        const QStringList forms = {
            R"(TolbrekError\(1\): Try to read at pos 0!)" + contact,
            R"(TolbrekError\(2\): Cannot read bytes behind end of file!)" + contact,
            R"(TolbrekError\(3\): Cannot change bytes at pos 0!)" + contact,
            R"(TolbrekError\(4\): Cannot change bytes behind end of file!)" + contact,
            // A damaged pointer plus a field offset may pass 0xFFFFFF: 7 digits.
            R"(TolbrekError\(5\): The value at \$[0-9A-F]{6,7} is not a Pointer!)" + contact,
            R"(TolbrekError\(8\): Cannot read \d+ Bytes in a Array with the size of \d+! Have read as much as possible\.)" +
                contact,
            R"(TolbrekError\(12\): Unknown Rom Type! This Rom cannot be edited with Tolbrek\.)",
            R"(Ungültiger MapFooter Pointer\.\.\.)",
            R"(Error in den komprimierten Daten \(Datengrösse = \$FFFFFF\)\.)",
            R"(Diese Map existiert nicht!)",
            R"(Die Position \S+ konnte nicht gefunden werden!)",
            R"(Die gefundene Position \S+ \(\$[0-9A-F]{6}\) ist kein Pointer!)",
            R"(Es wurde für diese Spielversion keinen ini Eintrag mit name \S+ in der Tolbrek\.ini gefunden\.)",
            R"(Die Maximale MapHöhe bei einer MapBreite von \d+ ist: -?\d+)",
            R"(Für das aktuelle Rom wurde keinen MapHeader gefunden\.[\s\S]*)",
            R"(\d+ of \d+ maps could not be read\.)",
        };
        QList<QRegularExpression> list;
        for (const QString& f : forms)
            list << QRegularExpression(QRegularExpression::anchoredPattern(f));
        return list;
    }();
    for (const QRegularExpression& r : known)
        if (r.match(text).hasMatch())
            return true;
    return false;
}

// The texts of a list that are not the program's.
inline QStringList ForeignTexts(const QStringList& texts) {
    QStringList foreign;
    for (const QString& t : texts)
        if (!IsProgramText(t))
            foreign << t;
    return foreign;
}

// A family's default image: bank 0 with two outdoor maps, bank 1 with one
// indoor map. The data takes about 128 KiB; 256 KiB leave free space behind
// it and keep hundreds of runs fast.
inline BuiltRom DefaultImage(GameFamily family) {
    RomBuilder b(family);
    b.SetTitle("TOLBREK TEST").SetImageSize(256 * 1024);
    return b.Build();
}

// Runs the editor's own paths over one image, the way a user meets them:
// open and load the ROM, build the map list, open every map (tilesets and
// pictures included), draw it, dump it, then save every map back
// unchanged. Records what it saw for the assertions of the caller.
class EditorRun {
public:
    struct Result {
        bool TablesFound = false; // the loader found a map bank table
        int MapsListed = 0;       // maps counted in the measured tables
        int MapsWithCells = 0;    // maps opened with their cells
        int MapsResaved = 0;
        QString Exception;    // what escaped a path, if anything did
        QStringList Problems; // wrong results found on the way (bad JSON, wrong picture size, ...)
        QStringList Messages;
        QByteArray AfterLoad;   // the file after loading, opening and drawing
        QByteArray AfterResave; // the file after saving every map back
    };

    explicit EditorRun(SessionFixture& fixture) : F(fixture) {}

    Result Run(const QByteArray& image) {
        Result r;
        F.Reset();
        F.Msg.Clear();
        const QString path = F.Dir.Write(FileName, image);
        Session& s = *F.S;
        Footers.clear();
        try {
            s.Rom.FileName = path;
            s.Rom.Open();
            // As the editor and the command line do, a ROM without a map
            // table is reported and refused.
            if (s.Rom.IsOpen && !RomLoader::FindTables(s)) {
                RomLoader::ReportNoMapTable(s);
            } else if (s.Rom.IsOpen) {
                r.TablesFound = true;
                RomLoader::LoadRomData(s);
                MapListBuilder::BuildMapList(s);
                OpenEveryMap(s, r);
                r.AfterLoad = F.Dir.Read(FileName);
                r.MapsResaved = MapResave::ResaveAllMaps(s).Saved;
                r.AfterResave = F.Dir.Read(FileName);
            }
        } catch (const std::exception& e) {
            r.Exception = QString::fromUtf8(e.what());
        }
        s.Rom.Close();
        if (r.AfterLoad.isNull())
            r.AfterLoad = F.Dir.Read(FileName);
        r.Messages = F.Msg.Texts();
        return r;
    }

    // The byte positions where after differs from before, except where the
    // load repairs a FRLG border of more than 25 blocks to 2 x 2 (the only
    // write a map load makes, and only to the border size of the footer).
    QStringList UnexpectedChanges(const QByteArray& before, const QByteArray& after) const {
        QStringList changes;
        if (before.size() != after.size())
            return {QString("size %1 -> %2").arg(before.size()).arg(after.size())};
        if (before == after)
            return changes;
        const char* a = before.constData();
        const char* b = after.constData();
        for (qsizetype i = 0; i < before.size(); ++i) {
            if (a[i] == b[i])
                continue;
            bool repaired = false;
            for (RomOffset footer : Footers) {
                if (footer + 0x19 >= before.size())
                    continue;
                const bool sizeByte = i == footer + 0x18 || i == footer + 0x19;
                const int oldCells = uint8_t(a[footer + 0x18]) * uint8_t(a[footer + 0x19]);
                if (sizeByte && oldCells > 25 && b[i] == 2)
                    repaired = true;
            }
            if (!repaired)
                changes << QString("$%1: %2 -> %3")
                               .arg(i, 6, 16, QChar('0'))
                               .arg(uint8_t(a[i]), 2, 16, QChar('0'))
                               .arg(uint8_t(b[i]), 2, 16, QChar('0'));
            if (changes.size() >= 8)
                break;
        }
        return changes;
    }

    static constexpr const char* FileName = "damaged.gba";

private:
    void OpenEveryMap(Session& s, Result& r) {
        for (int b = 0; b < s.BankCount; ++b)
            for (int m = 0; m < s.MapCount[size_t(b)]; ++m) {
                ++r.MapsListed;
                const QString ref = QString::number(b) + "." + QString::number(m);
                Maps::MapOeffnen(s, ref, true);
                const LoadedMap& map = s.LoadedMap;
                if (s.CurrentMapRef != ref || map.HeaderOffset == 0)
                    continue;
                if (s.Rom.Family == GameFamily::FRLG && map.StoredHeader.Footer != 0)
                    Footers.insert(map.StoredHeader.Footer);
                CheckDump(s, ref, r);
                CheckPictures(s, ref, r);
            }
    }

    static void CheckDump(Session& s, const QString& ref, Result& r) {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(MapJson::OpenMapJson(s).toUtf8(), &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject()) {
            r.Problems << ref + ": dump is no JSON object (" + error.errorString() + ")";
            return;
        }
        const QJsonObject map = doc.object();
        const int cells = s.LoadedMap.CellsRead ? s.LoadedMap.CellCount() : 0;
        if (map["ref"].toString() != ref || map["cells"].toArray().size() != cells)
            r.Problems << ref + ": dump does not describe the open map";
    }

    static void CheckPictures(Session& s, const QString& ref, Result& r) {
        const LoadedMap& map = s.LoadedMap;
        if (!map.CellsRead)
            return;
        ++r.MapsWithCells;
        const QImage picture = MapPictureFiles::RenderOpenMap(s, {});
        const QImage overlay = MapPictureFiles::RenderOpenMap(s, {.Permissions = true});
        const QSize wanted(16 * map.MapWidth, 16 * map.MapHeight);
        // No picture is made for a map of no cells, nor for one larger than
        // any real map (a damaged footer's).
        const bool none =
            wanted.isEmpty() || int64_t(wanted.width()) * wanted.height() > PictureOps::MaxPicturePixels;
        if (none ? !picture.isNull() : picture.size() != wanted)
            r.Problems << ref + ": map picture has the wrong size";
        if (overlay.size() != picture.size())
            r.Problems << ref + ": permission overlay differs in size from the map picture";
        // The picture the map load drew for the window is the same one.
        if (!none && s.Gfx.Pictures.MapPicture.size() != wanted)
            r.Problems << ref + ": the window's map picture has the wrong size";
    }

    SessionFixture& F;
    std::set<RomOffset> Footers; // footers of opened FRLG maps (the repair may touch them)
};

// More boxes than this for one ROM (loaded, every map opened twice) is a flood.
constexpr int MaxMessages = 64;

// Lines for a failure message.
inline std::string Lines(const QStringList& texts) {
    return texts.join('\n').toStdString();
}

// The common assertions over one run: nothing escaped, every message is one
// of the program's texts, no wrong result, and the file on disk is what it
// was (apart from the documented repair).
inline void ExpectSurvived(const EditorRun& run, const EditorRun::Result& r, const QByteArray& image) {
    EXPECT_TRUE(r.Exception.isEmpty()) << "escaped: " << r.Exception.toStdString();
    const QStringList foreign = ForeignTexts(r.Messages);
    EXPECT_TRUE(foreign.isEmpty()) << "not the program's texts:\n" << Lines(foreign);
    EXPECT_TRUE(r.Problems.isEmpty()) << Lines(r.Problems);
    // One message per damaged thing, not one per entry of a damaged table:
    // a box for every name of a list is a program nobody can use.
    EXPECT_LE(r.Messages.size(), MaxMessages) << Lines(r.Messages.mid(0, 12));
    const QStringList loaded = run.UnexpectedChanges(image, r.AfterLoad);
    EXPECT_TRUE(loaded.isEmpty()) << "changed by loading:\n" << Lines(loaded);
    if (r.TablesFound) {
        const QStringList saved = run.UnexpectedChanges(image, r.AfterResave);
        EXPECT_TRUE(saved.isEmpty()) << "changed by saving unchanged maps:\n" << Lines(saved);
    }
}
