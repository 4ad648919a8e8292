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

// Scripts that events of many maps share, as the games share theirs: a
// trainer whose battle goes on in a script of its own, and a shopkeeper
// whose talk loops between two scripts until the player says no.
inline void AddSharedScripts(RomBuilder& b) {
    b.AddScriptData("intro", ScriptData().Text("Our eyes met!"));
    b.AddScriptData("defeat", ScriptData().Text("I lost..."));
    b.AddScriptData("won", ScriptData().U8(0x0F).U8(0).Pointer("defeat").U8(0x09).U8(4).U8(0x6C).U8(0x02));
    b.AddScriptData("trainer", ScriptData()
                                   .U8(0x5C)
                                   .U8(2)
                                   .U16(1)
                                   .U16(1)
                                   .Pointer("intro")
                                   .Pointer("defeat")
                                   .Pointer("won")
                                   .U8(0x0F)
                                   .U8(0)
                                   .Pointer("intro")
                                   .U8(0x09)
                                   .U8(6)
                                   .U8(0x02));
    ScriptData goods;
    goods.Align = 2;
    b.AddScriptData("goods", goods.U16(1).U16(2).U16(3).U16(0));
    b.AddScriptData("steps", ScriptData().U8(0x09).U8(0x09).U8(0x0A).U8(0x01).U8(0xFE));
    b.AddScriptData("shop", ScriptData()
                                .U8(0x6A)
                                .U8(0x5A)
                                .U8(0x86)
                                .Pointer("goods")
                                .U8(0x0F)
                                .U8(0)
                                .Pointer("intro")
                                .U8(0x09)
                                .U8(5)
                                .U8(0x21)
                                .U16(0x800D)
                                .U16(1)
                                .U8(0x06)
                                .U8(1)
                                .Pointer("shop_again")
                                .U8(0x4F)
                                .U16(0xFF)
                                .Pointer("steps")
                                .U8(0x51)
                                .U16(0)
                                .U8(0x6C)
                                .U8(0x02));
    b.AddScriptData("shop_again", ScriptData().U8(0x2B).U16(0x201).U8(0x06).U8(0).Pointer("shop").U8(0x02));
}

// imageSize 0: the builder's default (2 MiB). withEvents: every map has
// three people (one with a talk script of its own, a trainer and a
// shopkeeper sharing scripts), a trigger, a sign and two map scripts.
inline QByteArray Image(int imageSize = 0, bool withEvents = false) {
    RomBuilder b(GameFamily::E);
    if (imageSize > 0)
        b.SetImageSize(imageSize);
    if (withEvents)
        AddSharedScripts(b);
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
            if (withEvents) {
                plan.People = {{.X = 1, .Y = 1, .Text = "Hello from map " + QString::number(m) + "!"},
                               {.X = 2, .Y = 1, .Trainer = 1, .ViewRange = 3, .Script = "trainer"},
                               {.X = 3, .Y = 1, .Script = "shop"}};
                plan.ScriptTriggers = {{.X = 4, .Y = 2, .Text = "Somebody calls you."}};
                plan.Signposts = {{.X = 5, .Y = 2, .Text = "ROUTE " + QString::number(m)}};
                plan.MapScripts = {{.Type = 3}, {.Type = 2, .Flag = 0x4050, .Value = 0}};
            }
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
