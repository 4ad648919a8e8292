#pragma once

#include "app/RomLoader.h"
#include "app/Session.h"
#include "rom/Messages.h"
#include "rom/Prompts.h"
#include "sample/RomBuilder.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

// The benchmarks' large image: 600 maps in six banks, each bank with a few
// reserved entries behind its list, names spread over the name table,
// tilesets over the first ten, wild Pokémon on every third map.
namespace SixHundredMaps {
constexpr int Banks = 6;
constexpr int MapsPerBank = 100;

// imageSize 0: the builder's default (2 MiB).
inline QByteArray Image(int imageSize = 0) {
    RomBuilder b(GameFamily::E);
    if (imageSize > 0)
        b.SetImageSize(imageSize);
    b.SetTitle("TOLBREK BENC").ClearBanks().SetReservedBankSlots(4).SetReservedFooterSlots(10);
    for (int bank = 0; bank < Banks; ++bank) {
        b.AddBank(5);
        for (int m = 0; m < MapsPerBank; ++m) {
            MapPlan plan;
            plan.Width = 20 + m % 12;
            plan.Height = 16 + m % 9;
            plan.NameNumber = (bank * MapsPerBank + m) % 200;
            plan.SecondaryTileset = 1 + m % 10;
            if (m % 3 == 0)
                plan.Wild.Grass = {.Rate = 20, .Slots = {{2, 4, 1 + m % 50}}};
            b.AddMap(bank, plan);
        }
    }
    return b.Build().Image;
}

// A session over the build's Ini folder with the image opened and loaded.
struct BenchSession {
    QTemporaryDir Temp;
    StderrMessages Msg;
    CancellingPrompts Ask;
    std::unique_ptr<Session> S;

    explicit BenchSession(const QByteArray& image = Image()) {
        Write(image);
        Open();
    }
    QString Path() const { return Temp.path() + "/maps.gba"; }
    void Write(const QByteArray& image) const {
        QFile f(Path());
        f.open(QIODevice::WriteOnly);
        f.write(image);
    }
    // A fresh session over the file, as the next start of the program.
    void Open() {
        S = std::make_unique<Session>(QStringLiteral(TOLBREK_BINARY_DIR) + "/", Msg, Ask);
        S->Rom.FileName = Path();
        S->Rom.Open();
        if (!S->Rom.IsOpen || !RomLoader::FindTables(*S))
            throw std::runtime_error("the bench ROM does not open");
        RomLoader::LoadRomData(*S);
    }
};
} // namespace SixHundredMaps
