#include "gfx/SpritePalettes.h"

#include "app/Session.h"

#include <algorithm>

namespace {
uint32_t U32(const uint8_t* b) {
    return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
}

void CopyRow(TPalette& to, int toRow, const TPalette& from, int fromRow) {
    std::copy_n(from.Colors.begin() + fromRow * 16, 16, to.Colors.begin() + toRow * 16);
}
} // namespace

bool SpritePalettes::LoadSlot10(TRom& rom, uint32_t spriteTag) {
    for (const SpecialEntry& e : Special) {
        // An address such as 0x08123456 has 0x08 in its top byte. A matching key with another
        // pointer is passed over, so a later entry with the same key can still serve.
        if (e.Key != spriteTag || (e.Pointer >> 24) != 0x08)
            continue;
        const uint16_t tag = rom.ReadWord(ToRomOffset(e.Pointer));
        for (int i = 0; i < Count; ++i)
            if (Tags[size_t(i)] == tag) {
                // The search stops at the first palette with this tag, whereas the slot loop in
                // BuildSpritePaletteSet runs on and lets the last one win.
                CopyRow(SpritePaletteSet, 10, Palettes[size_t(i)], 0);
                return true;
            }
        // The first usable entry decides; later entries with the same key are not tried.
        return false;
    }
    return false;
}

const RgbColor* SpritePalettes::ForTag(uint16_t tag) const {
    for (int i = 0; i < Count; ++i)
        if ((Tags[size_t(i)] & 0xFFFF) == tag)
            return Palettes[size_t(i)].Colors.data();
    return nullptr;
}

void BuildSpritePaletteSet(Session& s) {
    SpritePalettes& sp = s.Gfx.Sprites;
    TRom& rom = s.Rom;
    const RomTables& t = s.Tables;
    sp = SpritePalettes{};

    if (t.SpezialPalHeader != 0) {
        uint8_t raw[SpritePalettes::SpecialCount * 8] = {};
        rom.ReadBlock(t.SpezialPalHeader, raw, sizeof raw);
        for (int i = 0; i < SpritePalettes::SpecialCount; ++i)
            sp.Special[i] = {U32(raw + 8 * i), U32(raw + 8 * i + 4)};
    }

    const int wanted = s.Profile.ReadProfileInt("SpritePalettenAnz", ProfileSectionKind::Version, 0);
    // A negative count becomes 0 and 300 becomes 256; without a table the count is 0, so nothing
    // is read.
    sp.Count = t.SpritePaletten != 0 ? std::clamp(wanted, 0, SpritePalettes::MaxPalettes) : 0;
    sp.Palettes.resize(size_t(sp.Count));
    sp.Tags.resize(size_t(sp.Count));
    if (sp.Count > 0) {
        std::vector<uint8_t> raw(size_t(sp.Count) * 8);
        rom.ReadBlock(t.SpritePaletten, raw.data(), sp.Count * 8);
        for (int i = 0; i < sp.Count; ++i) {
            // The whole run of 16 palettes is read; only palette 0 is the sprite's.
            sp.Palettes[size_t(i)].ReadFromRom(rom, ToRomOffset(U32(&raw[size_t(8 * i)])), 0, 15);
            sp.Tags[size_t(i)] = U32(&raw[size_t(8 * i + 4)]);
        }
    }

    bool haveTags = false;
    if (t.SpritePalHeader != 0) {
        const RomOffset tags = rom.ReadPointer(t.SpritePalHeader);
        if (tags != 0) {
            haveTags = true;
            uint8_t raw[SpritePalettes::SlotCount * 2] = {};
            rom.ReadBlock(tags, raw, sizeof raw);
            for (int slot = 0; slot < SpritePalettes::SlotCount; ++slot)
                sp.SlotTags[slot] = static_cast<uint16_t>(raw[2 * slot] | (raw[2 * slot + 1] << 8));
        }
    }
    // Without a tag list no slot names a palette; the rows stay black.
    for (int slot = 0; haveTags && slot < SpritePalettes::SlotCount; ++slot)
        for (int i = 0; i < sp.Count; ++i)
            if (sp.Tags[size_t(i)] == sp.SlotTags[size_t(slot)])
                CopyRow(sp.SpritePaletteSet, slot, sp.Palettes[size_t(i)], 0);
    // This must follow the slot loop, because it copies the finished rows 0-5.
    for (int row = 0; row < 6; ++row)
        CopyRow(sp.SpritePaletteSet, 10 + row, sp.SpritePaletteSet, row);
}
