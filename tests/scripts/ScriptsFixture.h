#pragma once

#include "maps/MapListBuilder.h"
#include "rom/Conversions.h"
#include "scripts/RomScripts.h"
#include "scripts/ScriptListingText.h"
#include "support/SessionFixture.h"

#include <QRegularExpression>
#include <QStringList>
#include <memory>

// A built image loaded as the editor loads it, with the script viewer's
// reader over it: tests decode the pieces of script data by their labels.
struct ScriptsFixture {
    explicit ScriptsFixture(const RomBuilder& builder) : Rom(builder.Build()) { Load(); }
    explicit ScriptsFixture(BuiltRom rom) : Rom(std::move(rom)) { Load(); }

    uint32_t Pointer(const QString& label) const { return 0x08000000u + uint32_t(Rom.Piece(label)); }
    // The pointer as the listing writes it.
    QString Address(const QString& label) const { return "0x" + Hex(Pointer(label), 8); }

    ScriptListing Decode(const QString& label, bool follow = false) const {
        return Reader->Decode({Pointer(label)}, follow);
    }
    QString Text(const QString& label, bool follow = false) const {
        return ScriptListingText::Format(Decode(label, follow), F.S->Texts, false);
    }
    // The lines of the listing without their addresses and without headings:
    // what a command reads as, and the texts under it.
    QStringList Bodies(const QString& label, bool follow = false) const {
        static const QRegularExpression address(QStringLiteral("^0x[0-9A-F]{8}  "));
        QStringList bodies;
        for (const QString& line : Text(label, follow).split('\n')) {
            if (line.startsWith(QStringLiteral("0x")))
                bodies << QString(line).remove(address);
            else if (line.startsWith(' '))
                bodies << line.trimmed();
        }
        return bodies;
    }

    SessionFixture F;
    BuiltRom Rom;
    std::unique_ptr<RomScripts> Reader;

private:
    void Load() {
        if (!F.LoadRom(Rom))
            throw std::runtime_error("the test image does not load");
        MapListBuilder::BuildMapList(*F.S);
        Reader = std::make_unique<RomScripts>(*F.S);
    }
};
