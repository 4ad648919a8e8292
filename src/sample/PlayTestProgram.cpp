#include "sample/PlayTestProgram.h"

#include "sample/ThumbAssembler.h"

namespace {
using Cond = ThumbAssembler::Cond;
using Label = ThumbAssembler::Label;

// RAM the game uses, apart from the structures of PlayTestLayout.
constexpr uint32_t MainState = 0x03000400;
constexpr uint32_t SaveBlock1Pointer = 0x03000500;
constexpr uint32_t Vars =
    0x03000600; // +0 held keys, +4 load timer, +8 new keys, +12/+16 view origin, +20 fill word
constexpr uint32_t SaveBlock1 = 0x02010000;
constexpr uint32_t WarpDestination = 0x02000200;
constexpr uint32_t LastUsedWarp = 0x02000208;
constexpr uint32_t CurrentMapHeader = 0x02000220;

constexpr uint32_t DisplayControl = 0x04000000;
constexpr uint32_t VCount = 0x04000006;
constexpr uint32_t Bg0Control = 0x04000008; // then BG1 and BG2, two bytes apart
constexpr uint32_t Dma3 = 0x040000D4;
constexpr uint32_t KeyInput = 0x04000130;
constexpr uint32_t Palettes = 0x05000000;
constexpr uint32_t Vram = 0x06000000;
constexpr uint32_t Flash = 0x0E000000;
constexpr uint32_t DmaWords = 0x84000000; // enable, 32-bit units

// Backgrounds: the blocks' top layer on BG0 (screen block 30), their bottom
// layer behind it on BG1 (31), both from the tiles at 0x06000000 (primary)
// and 0x06004000 (secondary); the player's marker in front on BG2 (29),
// from its own tile at 0x06008020.
constexpr uint16_t Bg0Setting = 30 << 8 | 1, Bg1Setting = 31 << 8 | 2, Bg2Setting = 29 << 8 | 2 << 2;
constexpr uint32_t TopLayerMap = Vram + 30 * 0x800, BottomLayerMap = Vram + 31 * 0x800;
constexpr uint32_t MarkerTile = Vram + 0x8020, MarkerMap = Vram + 29 * 0x800;
constexpr uint16_t ShowBackdrop = 0x0000, ShowMap = 0x0700; // mode 0; BG0-2 on
constexpr int PrimaryBlocks = 512, PrimaryPalettes = 6, SecondaryPalettes = 7;

constexpr uint16_t TitleColour = 0x5000;   // dark blue
constexpr uint16_t NewGameColour = 0x0014; // dark red
constexpr uint16_t PlayerColour = 0x7FFF;

constexpr int KeyA = 0x001, KeyRight = 0x010, KeyLeft = 0x020, KeyUp = 0x040, KeyDown = 0x080;
constexpr int ViewColumns = 15, ViewRows = 10, PlayerColumn = 7, PlayerRow = 4;

// The routines, labelled so that they can call one another in any order.
struct Routines {
    Label Title, NewGame, LoadMap, Overworld, DrawView, LoadTilesets, PutBlock, SetBackdrop, ReadKeys, CallR0,
        Magic;
};

// A copy by DMA channel 3: r0 source, r1 destination, r2 control; r3 is used.
void StartDma(ThumbAssembler& a) {
    a.LoadConstant(3, Dma3);
    a.Str(0, 3, 0);
    a.Str(1, 3, 4);
    a.Str(2, 3, 8);
}

void SetCallback(ThumbAssembler& a, Label callback) {
    a.LoadConstant(0, MainState);
    a.LoadAddress(1, callback, true);
    a.Str(1, 0, 4);
}

// r0 = the key bit if it was newly pressed (r4 = new keys); then r_target += step.
void MoveOnKey(ThumbAssembler& a, int key, int target, bool increase) {
    Label skip = a.NewLabel();
    a.MovReg(0, 4);
    a.MovImm(1, key);
    a.And(0, 1);
    a.CmpImm(0, 0);
    a.B(Cond::Eq, skip);
    if (increase)
        a.AddImm(target, 1);
    else
        a.SubImm(target, 1);
    a.Bind(skip);
}

void WriteMain(ThumbAssembler& a, const Routines& r) {
    Label loop = a.NewLabel(), leave = a.NewLabel(), enter = a.NewLabel();
    a.LoadConstant(0, DisplayControl);
    a.LoadConstant(1, ShowBackdrop);
    a.Strh(1, 0, 0);
    a.LoadConstant(0, Bg0Control);
    a.LoadConstant(1, Bg0Setting);
    a.Strh(1, 0, 0);
    a.LoadConstant(1, Bg1Setting);
    a.Strh(1, 0, 2);
    a.LoadConstant(1, Bg2Setting);
    a.Strh(1, 0, 4);
    // The marker: the lower right quarter of a tile in colour 1 of palette 15,
    // four times with flips around the middle of the player's cell.
    a.LoadConstant(0, MarkerTile);
    a.LoadConstant(1, 0x11110000);
    for (int row = 4; row < 8; ++row)
        a.Str(1, 0, 4 * row);
    a.LoadConstant(0, Palettes + 15 * 32 + 2);
    a.LoadConstant(1, PlayerColour);
    a.Strh(1, 0, 0);
    a.LoadConstant(0, MarkerMap + ((2 * PlayerRow) * 32 + 2 * PlayerColumn) * 2);
    const uint16_t markerEntries[4] = {0xF001, 0xF401, 0xF801, 0xFC01}; // no flip, h, v, both
    for (int quarter = 0; quarter < 4; ++quarter) {
        if (quarter == 2)
            a.AddImm(0, 64); // the next row of tiles
        a.LoadConstant(1, markerEntries[quarter]);
        a.Strh(1, 0, (quarter & 1) * 2);
    }
    a.LoadConstant(0, Vars);
    a.MovImm(1, 0);
    a.Str(1, 0, 0);
    a.Str(1, 0, 4);
    a.Str(1, 0, 8);
    a.LoadConstant(0, SaveBlock1Pointer);
    a.LoadConstant(1, SaveBlock1);
    a.Str(1, 0, 0);
    SetCallback(a, r.Title);
    a.LoadConstant(0, TitleColour);
    a.Bl(r.SetBackdrop);
    // One turn per frame: wait for the vertical blank, read the keys, run callback 2.
    a.Bind(loop);
    a.LoadConstant(0, VCount);
    a.Bind(leave);
    a.Ldrh(1, 0, 0);
    a.CmpImm(1, 160);
    a.B(Cond::Hs, leave);
    a.Bind(enter);
    a.Ldrh(1, 0, 0);
    a.CmpImm(1, 160);
    a.B(Cond::Lo, enter);
    a.Bl(r.ReadKeys);
    a.LoadConstant(0, MainState);
    a.Ldr(0, 0, 4);
    a.Bl(r.CallR0);
    a.B(loop);
    a.Pool();
    a.Bind(r.CallR0);
    a.Bx(0);
}

void WriteReadKeys(ThumbAssembler& a, const Routines& r) {
    a.Bind(r.ReadKeys);
    a.LoadConstant(0, KeyInput);
    a.Ldrh(1, 0, 0);
    a.Mvn(1, 1);
    a.LoadConstant(2, 0x3FF);
    a.And(1, 2); // held keys
    a.LoadConstant(0, Vars);
    a.Ldr(2, 0, 0);
    a.Str(1, 0, 0);
    a.Mvn(2, 2);
    a.And(2, 1); // held now, not before
    a.Str(2, 0, 8);
    a.Bx(14);
    a.Pool();
}

void WriteTitle(ThumbAssembler& a, const Routines& r) {
    Label done = a.NewLabel(), compare = a.NewLabel(), newGame = a.NewLabel();
    a.Bind(r.Title);
    a.Push(0xF0, true);
    a.LoadConstant(0, Vars);
    a.Ldr(1, 0, 8);
    a.MovImm(2, KeyA);
    a.And(1, 2);
    a.CmpImm(1, 0);
    a.B(Cond::Eq, done);
    // Continue only from a save of this game.
    a.LoadConstant(0, Flash);
    a.LoadAddress(1, r.Magic);
    a.MovImm(2, 0);
    a.Bind(compare);
    a.AddReg(4, 0, 2);
    a.Ldrb(3, 4, 0);
    a.AddReg(5, 1, 2);
    a.Ldrb(5, 5, 0);
    a.CmpReg(3, 5);
    a.B(Cond::Ne, newGame);
    a.AddImm(2, 1);
    a.CmpImm(2, 8);
    a.B(Cond::Lo, compare);
    // The saved location: bank, map, no warp, x, y (as the position and the location).
    a.LoadConstant(1, SaveBlock1Pointer);
    a.Ldr(1, 1, 0);
    a.Ldrb(2, 0, 8);
    a.Strb(2, 1, 4);
    a.Ldrb(2, 0, 9);
    a.Strb(2, 1, 5);
    a.MovImm(2, 0xFF);
    a.Strb(2, 1, 6);
    for (int part = 0; part < 2; ++part) {
        a.Ldrb(2, 0, 10 + 2 * part);
        a.Ldrb(3, 0, 11 + 2 * part);
        a.LslImm(3, 3, 8);
        a.Orr(2, 3);
        a.Strh(2, 1, 2 * part);
        a.Strh(2, 1, 8 + 2 * part);
    }
    a.LoadConstant(0, Vars);
    a.MovImm(1, 0);
    a.Str(1, 0, 4);
    SetCallback(a, r.LoadMap);
    a.B(done);
    a.Bind(newGame);
    SetCallback(a, r.NewGame);
    a.LoadConstant(0, NewGameColour);
    a.Bl(r.SetBackdrop);
    a.Bind(done);
    a.Pop(0xF0, true);
    a.Pool();
    // A new game would ask for names and show the intro: here it just waits.
    a.Bind(r.NewGame);
    a.Bx(14);
}

void WriteLoadMap(ThumbAssembler& a, const Routines& r, uint32_t bankTablePlace) {
    Label wait = a.NewLabel(), done = a.NewLabel(), copy = a.NewLabel();
    a.Bind(r.LoadMap);
    a.Push(0xF0, true);
    a.LoadConstant(0, Vars);
    a.Ldr(1, 0, 4);
    a.AddImm(1, 1);
    a.Str(1, 0, 4);
    a.CmpImm(1, 1);
    a.B(Cond::Ne, wait);
    // The header of bank.map, through the bank table and the bank's map list.
    a.LoadConstant(1, SaveBlock1Pointer);
    a.Ldr(1, 1, 0);
    a.Ldrb(2, 1, 4);
    a.Ldrb(3, 1, 5);
    a.LoadConstant(0, bankTablePlace);
    a.Ldr(0, 0, 0);
    a.LslImm(2, 2, 2);
    a.LdrReg(0, 0, 2);
    a.LslImm(3, 3, 2);
    a.LdrReg(0, 0, 3);
    a.LoadConstant(1, CurrentMapHeader);
    a.MovImm(2, 0);
    a.Bind(copy);
    a.LdrReg(3, 0, 2);
    a.AddReg(4, 1, 2);
    a.Str(3, 4, 0);
    a.AddImm(2, 4);
    a.CmpImm(2, 28);
    a.B(Cond::Lo, copy);
    a.Bl(r.LoadTilesets);
    a.Bl(r.DrawView);
    a.Bind(wait);
    a.LoadConstant(0, Vars);
    a.Ldr(1, 0, 4);
    a.CmpImm(1, PlayTestProgram::LoadFrames);
    a.B(Cond::Lo, done);
    // Done: the next switch to this callback loads afresh.
    a.MovImm(1, 0);
    a.Str(1, 0, 4);
    SetCallback(a, r.Overworld);
    a.Bind(done);
    a.Pop(0xF0, true);
    a.Pool();
}

void WriteOverworld(ThumbAssembler& a, const Routines& r) {
    Label done = a.NewLabel();
    a.Bind(r.Overworld);
    a.Push(0xF0, true);
    a.LoadConstant(0, Vars);
    a.Ldr(4, 0, 8);
    a.CmpImm(4, 0);
    a.B(Cond::Eq, done);
    a.LoadConstant(5, SaveBlock1Pointer);
    a.Ldr(5, 5, 0);
    a.Ldrh(6, 5, 0);
    a.Ldrh(7, 5, 2);
    MoveOnKey(a, KeyUp, 7, false);
    MoveOnKey(a, KeyDown, 7, true);
    MoveOnKey(a, KeyLeft, 6, false);
    MoveOnKey(a, KeyRight, 6, true);
    // Stay on the map: compared unsigned, a step off either edge is too far.
    a.LoadConstant(0, CurrentMapHeader);
    a.Ldr(0, 0, 0);
    a.Ldr(1, 0, 0);
    a.Ldr(2, 0, 4);
    a.CmpReg(6, 1);
    a.B(Cond::Hs, done);
    a.CmpReg(7, 2);
    a.B(Cond::Hs, done);
    a.Strh(6, 5, 0);
    a.Strh(7, 5, 2);
    a.Bl(r.DrawView);
    a.Bind(done);
    a.Pop(0xF0, true);
    a.Pool();
}

void WriteDrawView(ThumbAssembler& a, const Routines& r) {
    Label row = a.NewLabel(), cell = a.NewLabel(), outside = a.NewLabel(), draw = a.NewLabel();
    a.Bind(r.DrawView);
    a.Push(0xF0, true);
    a.LoadConstant(0, CurrentMapHeader);
    a.Ldr(4, 0, 0); // the layout
    a.LoadConstant(0, SaveBlock1Pointer);
    a.Ldr(0, 0, 0);
    a.LoadConstant(2, Vars);
    a.Ldrh(1, 0, 0);
    a.SubImm(1, PlayerColumn);
    a.Str(1, 2, 12);
    a.Ldrh(1, 0, 2);
    a.SubImm(1, PlayerRow);
    a.Str(1, 2, 16);
    a.MovImm(6, 0);
    a.Bind(row);
    a.MovImm(5, 0);
    a.Bind(cell);
    a.LoadConstant(0, Vars);
    a.Ldr(1, 0, 12);
    a.AddReg(1, 1, 5);
    a.Ldr(2, 0, 16);
    a.AddReg(2, 2, 6);
    // Compared unsigned, a cell left of or above the map is outside too.
    a.Ldr(3, 4, 0);
    a.CmpReg(1, 3);
    a.B(Cond::Hs, outside);
    a.Ldr(7, 4, 4);
    a.CmpReg(2, 7);
    a.B(Cond::Hs, outside);
    a.Mul(2, 3);
    a.AddReg(2, 2, 1);
    a.LslImm(2, 2, 1);
    a.Ldr(3, 4, 12);
    a.LdrhReg(0, 3, 2);
    a.B(draw);
    // Outside the map the 2 x 2 border repeats, as in the game.
    a.Bind(outside);
    a.MovImm(7, 1);
    a.MovReg(0, 2);
    a.And(0, 7);
    a.LslImm(0, 0, 1);
    a.And(1, 7);
    a.AddReg(0, 0, 1);
    a.LslImm(0, 0, 1);
    a.Ldr(3, 4, 8);
    a.LdrhReg(0, 3, 0);
    a.Bind(draw);
    a.LoadConstant(1, 0x3FF);
    a.And(0, 1);
    // Two tiles a cell: the map entry of its top left tile is cy * 128 + cx * 4 bytes in.
    a.LslImm(1, 6, 7);
    a.LslImm(2, 5, 2);
    a.AddReg(1, 1, 2);
    a.Bl(r.PutBlock);
    a.AddImm(5, 1);
    a.CmpImm(5, ViewColumns);
    a.B(Cond::Lo, cell);
    a.AddImm(6, 1);
    a.CmpImm(6, ViewRows);
    a.B(Cond::Lo, row);
    a.LoadConstant(0, DisplayControl);
    a.LoadConstant(1, ShowMap);
    a.Strh(1, 0, 0);
    a.Pop(0xF0, true);
    a.Pool();
}

// r0 = block number, r1 = byte offset of its top left tile in the maps: the
// block's four bottom tiles go to BG1, its four top tiles to BG0.
void WritePutBlock(ThumbAssembler& a, const Routines& r) {
    Label secondary = a.NewLabel(), have = a.NewLabel();
    a.Bind(r.PutBlock);
    a.Push(0xF0, true);
    a.LoadConstant(2, Vars);
    a.LoadConstant(3, PrimaryBlocks - 1);
    a.CmpReg(0, 3);
    a.B(Cond::Hi, secondary);
    a.Ldr(2, 2, 24);
    a.B(have);
    a.Bind(secondary);
    a.Ldr(2, 2, 28);
    a.LoadConstant(3, PrimaryBlocks);
    a.SubReg(0, 0, 3);
    a.Bind(have);
    a.LslImm(0, 0, 4);
    a.AddReg(2, 2, 0); // the block's eight tile entries
    for (int layer = 0; layer < 2; ++layer) {
        a.LoadConstant(3, layer == 0 ? BottomLayerMap : TopLayerMap);
        a.AddReg(3, 3, 1);
        a.Ldrh(4, 2, 8 * layer + 0);
        a.Strh(4, 3, 0);
        a.Ldrh(4, 2, 8 * layer + 2);
        a.Strh(4, 3, 2);
        a.AddImm(3, 64); // the next row of tiles
        a.Ldrh(4, 2, 8 * layer + 4);
        a.Strh(4, 3, 0);
        a.Ldrh(4, 2, 8 * layer + 6);
        a.Strh(4, 3, 2);
    }
    a.Pop(0xF0, true);
    a.Pool();
}

// The layout's two tilesets: tiles (compressed or not) into video memory,
// palettes 0-5 from the primary and 6-12 from the secondary, and where their
// blocks are.
void WriteLoadTilesets(ThumbAssembler& a, const Routines& r) {
    Label loop = a.NewLabel(), plain = a.NewLabel(), tilesDone = a.NewLabel(), count = a.NewLabel();
    a.Bind(r.LoadTilesets);
    a.Push(0xF0, true);
    a.LoadConstant(0, CurrentMapHeader);
    a.Ldr(4, 0, 0);
    a.MovImm(5, 0);
    a.Bind(loop);
    a.LslImm(0, 5, 2);
    a.AddReg(0, 0, 4);
    a.Ldr(6, 0, 16); // tileset header
    a.Ldr(0, 6, 4);
    a.LoadConstant(1, Vram);
    a.LslImm(2, 5, 14);
    a.AddReg(1, 1, 2);
    a.Ldrb(2, 6, 0);
    a.CmpImm(2, 0);
    a.B(Cond::Eq, plain);
    a.Swi(0x12); // decompress into video memory
    a.B(tilesDone);
    a.Bind(plain);
    a.LoadConstant(2, DmaWords | 0x1000);
    StartDma(a);
    a.Bind(tilesDone);
    a.Ldr(0, 6, 8);
    a.MovImm(2, PrimaryPalettes * 32);
    a.MovReg(3, 5);
    a.Mul(2, 3);
    a.AddReg(0, 0, 2);
    a.LoadConstant(1, Palettes);
    a.AddReg(1, 1, 2);
    a.MovImm(2, PrimaryPalettes * 8);
    a.CmpImm(5, 0);
    a.B(Cond::Eq, count);
    a.MovImm(2, SecondaryPalettes * 8);
    a.Bind(count);
    a.LoadConstant(3, DmaWords);
    a.Orr(2, 3);
    StartDma(a);
    a.Ldr(0, 6, 12);
    a.LoadConstant(1, Vars);
    a.LslImm(2, 5, 2);
    a.AddReg(1, 1, 2);
    a.Str(0, 1, 24);
    a.AddImm(5, 1);
    a.CmpImm(5, 2);
    a.B(Cond::Lo, loop);
    // Colour 0 of palette 0 is black, as the games make it.
    a.LoadConstant(0, Palettes);
    a.MovImm(1, 0);
    a.Strh(1, 0, 0);
    a.Pop(0xF0, true);
    a.Pool();

    // r0 colour: the backdrop (what shows where no background has a pixel).
    a.Bind(r.SetBackdrop);
    a.LoadConstant(1, Palettes);
    a.Strh(0, 1, 0);
    a.Bx(14);
    a.Pool();
}
} // namespace

PlayTestProgram::PlayTestProgram(RomOffset bankTablePlace) {
    // The header's branch lands here in ARM state: switch to THUMB right behind.
    const uint32_t armStart = ToRomPointer(Start);
    ThumbAssembler a(armStart + 8);
    Routines r{a.NewLabel(), a.NewLabel(), a.NewLabel(), a.NewLabel(), a.NewLabel(), a.NewLabel(),
               a.NewLabel(), a.NewLabel(), a.NewLabel(), a.NewLabel(), a.NewLabel()};
    WriteMain(a, r);
    WriteReadKeys(a, r);
    WriteTitle(a, r);
    WriteLoadMap(a, r, ToRomPointer(bankTablePlace));
    WriteOverworld(a, r);
    WriteDrawView(a, r);
    WritePutBlock(a, r);
    WriteLoadTilesets(a, r);
    a.Align4();
    a.Bind(r.Magic);
    a.Bytes(QByteArray(SaveMagic));
    const QByteArray code = a.Finish();

    const uint32_t addPc1 = 0xE28F0001; // add r0, pc, #1: the THUMB code right behind, entered in THUMB state
    const uint32_t bxR0 = 0xE12FFF10;
    for (uint32_t word : {addPc1, bxR0})
        for (int i = 0; i < 4; ++i)
            Bytes.append(static_cast<char>(word >> (8 * i)));
    Bytes.append(code);

    Addresses.MainState = MainState;
    Addresses.SaveBlock1Pointer = SaveBlock1Pointer;
    Addresses.SaveBlock1 = SaveBlock1;
    Addresses.WarpDestination = WarpDestination;
    Addresses.LastUsedWarp = LastUsedWarp;
    Addresses.CurrentMapHeader = CurrentMapHeader;
    Addresses.LoadMapCallback = a.AddressOf(r.LoadMap);
    Addresses.OverworldCallback = a.AddressOf(r.Overworld);
    Addresses.NewGameCallback = a.AddressOf(r.NewGame);
}

PlayTestLayout PlayTestProgram::StandardLayout() {
    return PlayTestProgram(0).Layout();
}

QByteArray PlayTestProgram::Save(int bank, int map, int x, int y) {
    QByteArray save(128 * 1024, static_cast<char>(0xFF));
    save.replace(0, 8, QByteArray(SaveMagic));
    save[8] = static_cast<char>(bank);
    save[9] = static_cast<char>(map);
    save[10] = static_cast<char>(x & 0xFF);
    save[11] = static_cast<char>((x >> 8) & 0xFF);
    save[12] = static_cast<char>(y & 0xFF);
    save[13] = static_cast<char>((y >> 8) & 0xFF);
    return save;
}
