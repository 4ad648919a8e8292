#include "sample/ThumbAssembler.h"

#include <stdexcept>

namespace {
constexpr uint16_t Nop = 0x46C0; // mov r8, r8

void CheckRange(int value, int low, int high, const char* what) {
    if (value < low || value > high)
        throw std::logic_error(std::string("THUMB operand out of range: ") + what);
}

void CheckScaled(int offset, int scale, int maxIndex, const char* what) {
    if (offset % scale != 0)
        throw std::logic_error(std::string("THUMB offset not aligned: ") + what);
    CheckRange(offset / scale, 0, maxIndex, what);
}
} // namespace

ThumbAssembler::ThumbAssembler(uint32_t origin) : Origin(origin) {
    if (origin % 4 != 0)
        throw std::logic_error("THUMB code must start on a word boundary");
}

ThumbAssembler::Label ThumbAssembler::NewLabel() {
    Bound.push_back(-1);
    return Label{static_cast<int>(Bound.size()) - 1};
}

void ThumbAssembler::Bind(Label label) {
    if (Bound.at(static_cast<size_t>(label.Id)) != -1)
        throw std::logic_error("THUMB label bound twice");
    Bound[static_cast<size_t>(label.Id)] = static_cast<int>(Code.size());
}

uint32_t ThumbAssembler::AddressOf(Label label) const {
    const int at = Bound.at(static_cast<size_t>(label.Id));
    if (at < 0)
        throw std::logic_error("THUMB label never bound");
    return Origin + static_cast<uint32_t>(at);
}

void ThumbAssembler::CheckLow(int r) {
    CheckRange(r, 0, 7, "register");
}

void ThumbAssembler::Emit(uint16_t half) {
    Code.append(static_cast<char>(half & 0xFF));
    Code.append(static_cast<char>(half >> 8));
}

void ThumbAssembler::Patch16(int at, uint16_t half) {
    Code[at] = static_cast<char>(half & 0xFF);
    Code[at + 1] = static_cast<char>(half >> 8);
}

void ThumbAssembler::MovImm(int rd, int imm8) {
    CheckLow(rd);
    CheckRange(imm8, 0, 255, "mov immediate");
    Emit(static_cast<uint16_t>(0x2000 | rd << 8 | imm8));
}
void ThumbAssembler::CmpImm(int rn, int imm8) {
    CheckLow(rn);
    CheckRange(imm8, 0, 255, "cmp immediate");
    Emit(static_cast<uint16_t>(0x2800 | rn << 8 | imm8));
}
void ThumbAssembler::AddImm(int rd, int imm8) {
    CheckLow(rd);
    CheckRange(imm8, 0, 255, "add immediate");
    Emit(static_cast<uint16_t>(0x3000 | rd << 8 | imm8));
}
void ThumbAssembler::SubImm(int rd, int imm8) {
    CheckLow(rd);
    CheckRange(imm8, 0, 255, "sub immediate");
    Emit(static_cast<uint16_t>(0x3800 | rd << 8 | imm8));
}
void ThumbAssembler::AddReg(int rd, int rs, int rn) {
    CheckLow(rd), CheckLow(rs), CheckLow(rn);
    Emit(static_cast<uint16_t>(0x1800 | rn << 6 | rs << 3 | rd));
}
void ThumbAssembler::SubReg(int rd, int rs, int rn) {
    CheckLow(rd), CheckLow(rs), CheckLow(rn);
    Emit(static_cast<uint16_t>(0x1A00 | rn << 6 | rs << 3 | rd));
}
void ThumbAssembler::MovReg(int rd, int rs) {
    CheckLow(rd), CheckLow(rs);
    Emit(static_cast<uint16_t>(0x1C00 | rs << 3 | rd));
}

namespace {
uint16_t Shift(int base, int rd, int rs, int shift) {
    CheckRange(shift, 0, 31, "shift");
    return static_cast<uint16_t>(base | shift << 6 | rs << 3 | rd);
}
} // namespace

void ThumbAssembler::LslImm(int rd, int rs, int shift) {
    CheckLow(rd), CheckLow(rs);
    Emit(Shift(0x0000, rd, rs, shift));
}
void ThumbAssembler::LsrImm(int rd, int rs, int shift) {
    CheckLow(rd), CheckLow(rs);
    CheckRange(shift, 1, 31, "lsr shift");
    Emit(Shift(0x0800, rd, rs, shift));
}
void ThumbAssembler::AsrImm(int rd, int rs, int shift) {
    CheckLow(rd), CheckLow(rs);
    CheckRange(shift, 1, 31, "asr shift");
    Emit(Shift(0x1000, rd, rs, shift));
}

namespace {
uint16_t Alu(int op, int rd, int rs) {
    return static_cast<uint16_t>(0x4000 | op << 6 | rs << 3 | rd);
}
} // namespace

void ThumbAssembler::And(int rd, int rs) {
    CheckLow(rd), CheckLow(rs);
    Emit(Alu(0, rd, rs));
}
void ThumbAssembler::Eor(int rd, int rs) {
    CheckLow(rd), CheckLow(rs);
    Emit(Alu(1, rd, rs));
}
void ThumbAssembler::CmpReg(int rn, int rm) {
    CheckLow(rn), CheckLow(rm);
    Emit(Alu(10, rn, rm));
}
void ThumbAssembler::Orr(int rd, int rs) {
    CheckLow(rd), CheckLow(rs);
    Emit(Alu(12, rd, rs));
}
void ThumbAssembler::Mul(int rd, int rs) {
    CheckLow(rd), CheckLow(rs);
    Emit(Alu(13, rd, rs));
}
void ThumbAssembler::Mvn(int rd, int rs) {
    CheckLow(rd), CheckLow(rs);
    Emit(Alu(15, rd, rs));
}

namespace {
uint16_t ImmediateAccess(int base, int rd, int rb, int offset, int scale, const char* what) {
    CheckRange(rd, 0, 7, "register");
    CheckRange(rb, 0, 7, "register");
    CheckScaled(offset, scale, 31, what);
    return static_cast<uint16_t>(base | (offset / scale) << 6 | rb << 3 | rd);
}
uint16_t RegisterAccess(int base, int rd, int rb, int ro) {
    CheckRange(rd, 0, 7, "register");
    CheckRange(rb, 0, 7, "register");
    CheckRange(ro, 0, 7, "register");
    return static_cast<uint16_t>(base | ro << 6 | rb << 3 | rd);
}
} // namespace

void ThumbAssembler::Ldr(int rd, int rb, int offset) {
    Emit(ImmediateAccess(0x6800, rd, rb, offset, 4, "ldr"));
}
void ThumbAssembler::Str(int rd, int rb, int offset) {
    Emit(ImmediateAccess(0x6000, rd, rb, offset, 4, "str"));
}
void ThumbAssembler::Ldrh(int rd, int rb, int offset) {
    Emit(ImmediateAccess(0x8800, rd, rb, offset, 2, "ldrh"));
}
void ThumbAssembler::Strh(int rd, int rb, int offset) {
    Emit(ImmediateAccess(0x8000, rd, rb, offset, 2, "strh"));
}
void ThumbAssembler::Ldrb(int rd, int rb, int offset) {
    Emit(ImmediateAccess(0x7800, rd, rb, offset, 1, "ldrb"));
}
void ThumbAssembler::Strb(int rd, int rb, int offset) {
    Emit(ImmediateAccess(0x7000, rd, rb, offset, 1, "strb"));
}
void ThumbAssembler::LdrReg(int rd, int rb, int ro) {
    Emit(RegisterAccess(0x5800, rd, rb, ro));
}
void ThumbAssembler::LdrhReg(int rd, int rb, int ro) {
    Emit(RegisterAccess(0x5A00, rd, rb, ro));
}
void ThumbAssembler::LdrshReg(int rd, int rb, int ro) {
    Emit(RegisterAccess(0x5E00, rd, rb, ro));
}

void ThumbAssembler::LoadLiteral(int rd, uint32_t value, int labelId) {
    CheckLow(rd);
    PendingLiterals.push_back({static_cast<int>(Code.size()), rd, value, labelId});
    Emit(0x4800); // completed when the pool is placed
}

void ThumbAssembler::LoadConstant(int rd, uint32_t value) {
    LoadLiteral(rd, value, -1);
}

void ThumbAssembler::LoadAddress(int rd, Label label, bool thumbEntry) {
    LoadLiteral(rd, thumbEntry ? 1 : 0, label.Id);
}

void ThumbAssembler::B(Label target) {
    Fixups.push_back({FixupKind::Branch, static_cast<int>(Code.size()), target.Id});
    Emit(0xE000);
}
void ThumbAssembler::B(Cond cond, Label target) {
    Fixups.push_back({FixupKind::Cond, static_cast<int>(Code.size()), target.Id});
    Emit(static_cast<uint16_t>(0xD000 | static_cast<int>(cond) << 8));
}
void ThumbAssembler::Bl(Label target) {
    Fixups.push_back({FixupKind::Link, static_cast<int>(Code.size()), target.Id});
    Emit(0xF000);
    Emit(0xF800);
}
void ThumbAssembler::Bx(int rs) {
    CheckRange(rs, 0, 14, "bx register");
    Emit(static_cast<uint16_t>(0x4700 | rs << 3));
}
void ThumbAssembler::Swi(int number) {
    CheckRange(number, 0, 255, "swi number");
    Emit(static_cast<uint16_t>(0xDF00 | number));
}
void ThumbAssembler::Push(int registers, bool withLink) {
    CheckRange(registers, 0, 255, "push list");
    Emit(static_cast<uint16_t>(0xB400 | (withLink ? 0x100 : 0) | registers));
}
void ThumbAssembler::Pop(int registers, bool withPc) {
    CheckRange(registers, 0, 255, "pop list");
    Emit(static_cast<uint16_t>(0xBC00 | (withPc ? 0x100 : 0) | registers));
}

void ThumbAssembler::Align4() {
    if (Code.size() % 4 != 0)
        Emit(Nop);
}

void ThumbAssembler::Word(uint32_t value) {
    for (int i = 0; i < 4; ++i)
        Code.append(static_cast<char>(value >> (8 * i)));
}

void ThumbAssembler::Bytes(const QByteArray& bytes) {
    Code.append(bytes);
}

void ThumbAssembler::Pool() {
    if (PendingLiterals.empty())
        return;
    Align4();
    for (const Literal& l : PendingLiterals) {
        const int slot = static_cast<int>(Code.size());
        const int base = (l.At + 4) & ~3;
        CheckScaled(slot - base, 4, 255, "literal distance");
        Patch16(l.At, static_cast<uint16_t>(0x4800 | l.Register << 8 | (slot - base) / 4));
        Placed.push_back({slot, l.Value, l.LabelId});
        Word(l.Value);
    }
    PendingLiterals.clear();
}

QByteArray ThumbAssembler::Finish() {
    if (!PendingLiterals.empty())
        throw std::logic_error("THUMB literals left without a pool");
    if (Finished)
        return Code;
    for (const PlacedLiteral& p : Placed) {
        if (p.LabelId < 0)
            continue;
        const uint32_t value = AddressOf(Label{p.LabelId}) + p.Value;
        for (int i = 0; i < 4; ++i)
            Code[p.Slot + i] = static_cast<char>(value >> (8 * i));
    }
    for (const Fixup& f : Fixups) {
        const int distance = static_cast<int>(AddressOf(Label{f.LabelId}) - Origin) - (f.At + 4);
        const uint16_t first = static_cast<uint8_t>(Code[f.At]) | static_cast<uint8_t>(Code[f.At + 1]) << 8;
        switch (f.Kind) {
        case FixupKind::Cond:
            CheckRange(distance, -256, 254, "conditional branch");
            Patch16(f.At, static_cast<uint16_t>(first | ((distance >> 1) & 0xFF)));
            break;
        case FixupKind::Branch:
            CheckRange(distance, -2048, 2046, "branch");
            Patch16(f.At, static_cast<uint16_t>(first | ((distance >> 1) & 0x7FF)));
            break;
        case FixupKind::Link:
            CheckRange(distance, -(1 << 22), (1 << 22) - 2, "branch with link");
            Patch16(f.At, static_cast<uint16_t>(0xF000 | ((distance >> 12) & 0x7FF)));
            Patch16(f.At + 2, static_cast<uint16_t>(0xF800 | ((distance >> 1) & 0x7FF)));
            break;
        }
    }
    Finished = true;
    return Code;
}
