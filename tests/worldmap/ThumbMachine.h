#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <map>

// Runs THUMB code from a ROM image, for the routines the editor installs:
// the subset of instructions such small routines use, memory as the GBA maps
// it (the image at 0x08000000, everything else plain RAM), and game
// functions replaced by stubs that run when the code calls them. A jump
// through a register or the stack must carry the THUMB bit: BX to an even
// address switches the processor to ARM, which would run our halfwords as
// other instructions, and what POP {PC} takes is a return address that
// BL or the caller's BX set with the bit. The machine stops there with a
// fault.
class ThumbMachine {
public:
    static constexpr uint32_t RomBase = 0x08000000;
    // Lies far above a GBA ROM, so arriving here means the called function has returned. Call
    // stores it in r14 with bit 0 set; bx and pop clear that bit, which makes the comparison in
    // the loop match.
    static constexpr uint32_t ReturnAddress = 0xFFFFFFF0;

    // QByteArray copies on write, so the machine keeps the image as it was at construction and
    // later edits to the caller's array do not reach it.
    explicit ThumbMachine(const QByteArray& image) : Image(image) {}

    // Between steps r15 holds the address of the next instruction. THUMB code sees its own address
    // plus 4 instead, so Step adds the 4 wherever an instruction uses pc.
    std::array<uint32_t, 16> R{};
    // One entry per written byte. Call does not empty it, so a test can place values before a call
    // and read what the code stored after it.
    std::map<uint32_t, uint8_t> Ram;
    // Stubs by the address of the function they stand for (file offsets, as
    // the tests know them); a stub reads its arguments and sets r0.
    std::map<uint32_t, std::function<void(ThumbMachine&)>> Stubs;
    QString Fault; // set when the code did something the machine cannot follow
    int Steps = 0;

    // Calls the function at a file offset with r0 = argument; gives r0.
    uint32_t Call(int32_t offset, uint32_t argument = 0) {
        // Besides these four registers nothing is prepared: r1 to r12, the flags and Ram keep what
        // the test or an earlier call left in them.
        R[0] = argument;
        R[13] = 0x03007F00;
        R[14] = ReturnAddress | 1;
        R[15] = RomBase + uint32_t(offset);
        Fault.clear();
        Steps = 0;
        while (Fault.isEmpty() && R[15] != ReturnAddress) {
            // Ends endless loops, such as a branch to itself, at step 100001. A stub counts as a
            // step too.
            if (++Steps > 100000) {
                Fault = "runs away";
                break;
            }
            const uint32_t pc = R[15];
            // Looking for a stub before decoding means the replaced function's own bytes are not
            // run. The keys are file offsets, so 0x08001234 is looked up as 0x1234.
            if (pc >= RomBase) {
                const auto stub = Stubs.find(pc - RomBase);
                if (stub != Stubs.end()) {
                    stub->second(*this);
                    // Returns for the stub as bx lr would; the code must have set r14 before it
                    // got here, as BL does.
                    R[15] = R[14] & ~1u;
                    continue;
                }
            }
            Step();
        }
        return R[0];
    }

    // Little-endian: the bytes 34 12 give 0x1234. Working byte by byte also lets an address be
    // unaligned or unwritten.
    uint32_t Read(uint32_t address, int bytes) {
        uint32_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= uint32_t(ReadByte(address + uint32_t(i))) << (8 * i);
        return v;
    }
    void Write(uint32_t address, uint32_t value, int bytes) {
        // A Fault set here ends the loop in Call once the current step is done; the image stays
        // unchanged.
        if (address >= RomBase && address < RomBase + uint32_t(Image.size())) {
            Fault = "writes to the ROM";
            return;
        }
        for (int i = 0; i < bytes; ++i)
            Ram[address + uint32_t(i)] = uint8_t(value >> (8 * i));
    }

private:
    uint8_t ReadByte(uint32_t address) {
        if (address >= RomBase && address < RomBase + uint32_t(Image.size()))
            return uint8_t(Image[int(address - RomBase)]);
        // Uses find because operator[] would add an entry for an address that was merely read.
        const auto found = Ram.find(address);
        return found == Ram.end() ? 0 : found->second;
    }

    void SetNZ(uint32_t v) {
        N = (v >> 31) != 0;
        Z = v == 0;
    }
    // C means "no borrow", as on ARM. For 3 - 5 the result is 0xFFFFFFFE with N set, C and V
    // clear, so both the unsigned and the signed "less than" hold. V is set when the operands
    // differ in sign and the result's sign differs from a.
    uint32_t Sub(uint32_t a, uint32_t b) {
        const uint32_t r = a - b;
        SetNZ(r);
        C = a >= b;
        V = ((a ^ b) & (a ^ r)) >> 31;
        return r;
    }
    // The 64-bit sum keeps the carry in bit 32. V is set when both operands share a sign that the
    // result lacks: 0x7FFFFFFF + 1 sets N and V but not C.
    uint32_t Add(uint32_t a, uint32_t b) {
        const uint64_t wide = uint64_t(a) + b;
        const uint32_t r = uint32_t(wide);
        SetNZ(r);
        C = wide >> 32;
        V = (~(a ^ b) & (a ^ r)) >> 31;
        return r;
    }
    bool Condition(int cond) const {
        switch (cond) {
        case 0:
            return Z;
        case 1:
            return !Z;
        case 2:
            return C;
        case 3:
            return !C;
        case 4:
            return N;
        case 5:
            return !N;
        // Conditions 8 and 9 compare unsigned through C and Z; 10 to 13 compare signed through N
        // and V.
        case 8:
            return C && !Z;
        case 9:
            return !C || Z;
        case 10:
            return N == V;
        case 11:
            return N != V;
        case 12:
            return !Z && N == V;
        case 13:
            return Z || N != V;
        default:
            return false;
        }
    }

    void Step() {
        const uint32_t pc = R[15];
        const uint16_t h = uint16_t(Read(pc, 2));
        R[15] = pc + 2;
        const int rd = h & 7, rs = (h >> 3) & 7;
        if ((h >> 13) == 0 && ((h >> 11) & 3) != 3) { // shift by immediate
            const int op = (h >> 11) & 3, shift = (h >> 6) & 31;
            uint32_t v = R[size_t(rs)];
            v = op == 0   ? v << shift
                : op == 1 ? (shift ? v >> shift : 0)
                          : uint32_t(int32_t(v) >> (shift ? shift : 31));
            R[size_t(rd)] = v;
            SetNZ(v);
        } else if ((h >> 11) == 3) { // add / sub, register or 3-bit immediate
            const uint32_t b = (h & 0x400) ? uint32_t((h >> 6) & 7) : R[size_t((h >> 6) & 7)];
            R[size_t(rd)] = (h & 0x200) ? Sub(R[size_t(rs)], b) : Add(R[size_t(rs)], b);
        } else if ((h >> 13) == 1) { // mov / cmp / add / sub with an 8-bit immediate
            const int r = (h >> 8) & 7, op = (h >> 11) & 3;
            const uint32_t imm = h & 0xFF;
            if (op == 0) {
                R[size_t(r)] = imm;
                SetNZ(imm);
            } else if (op == 1) {
                Sub(R[size_t(r)], imm);
            } else {
                R[size_t(r)] = op == 2 ? Add(R[size_t(r)], imm) : Sub(R[size_t(r)], imm);
            }
        } else if ((h >> 10) == 0x10) { // ALU operations
            const int op = (h >> 6) & 15;
            uint32_t& d = R[size_t(rd)];
            const uint32_t s = R[size_t(rs)];
            switch (op) {
            case 0:
                d &= s;
                SetNZ(d);
                break;
            case 1:
                d ^= s;
                SetNZ(d);
                break;
            case 8:
                SetNZ(d & s);
                break;
            case 10:
                Sub(d, s);
                break;
            case 12:
                d |= s;
                SetNZ(d);
                break;
            case 13:
                d *= s;
                SetNZ(d);
                break;
            case 15:
                d = ~s;
                SetNZ(d);
                break;
            default:
                Fault = QString("ALU operation %1").arg(op);
            }
        } else if ((h >> 10) == 0x11) { // high registers and bx
            const int op = (h >> 8) & 3;
            const int d = rd | ((h >> 4) & 8), s = (h >> 3) & 15;
            const uint32_t sv = s == 15 ? pc + 4 : R[size_t(s)];
            if (op == 0)
                R[size_t(d)] += sv;
            else if (op == 1)
                Sub(R[size_t(d)], sv);
            else if (op == 2)
                R[size_t(d)] = sv;
            else
                Jump(sv, "bx");
        } else if ((h >> 11) == 9) { // ldr from the literal pool
            R[size_t((h >> 8) & 7)] = Read(((pc + 4) & ~3u) + uint32_t(h & 0xFF) * 4, 4);
        } else if ((h >> 12) == 5) { // loads and stores with a register offset
            const uint32_t a = R[size_t(rs)] + R[size_t((h >> 6) & 7)];
            switch ((h >> 9) & 7) {
            case 0:
                Write(a, R[size_t(rd)], 4);
                break;
            case 1:
                Write(a, R[size_t(rd)], 2);
                break;
            case 2:
                Write(a, R[size_t(rd)], 1);
                break;
            case 3:
                R[size_t(rd)] = uint32_t(int32_t(int8_t(Read(a, 1))));
                break;
            case 4:
                R[size_t(rd)] = Read(a, 4);
                break;
            case 5:
                R[size_t(rd)] = Read(a, 2);
                break;
            case 6:
                R[size_t(rd)] = Read(a, 1);
                break;
            case 7:
                R[size_t(rd)] = uint32_t(int32_t(int16_t(Read(a, 2))));
                break;
            }
        } else if ((h >> 13) == 3) { // loads and stores with an immediate offset
            const bool byte = h & 0x1000, load = h & 0x800;
            const uint32_t a = R[size_t(rs)] + uint32_t((h >> 6) & 31) * (byte ? 1 : 4);
            if (load)
                R[size_t(rd)] = Read(a, byte ? 1 : 4);
            else
                Write(a, R[size_t(rd)], byte ? 1 : 4);
        } else if ((h >> 12) == 8) { // halfword loads and stores
            const uint32_t a = R[size_t(rs)] + uint32_t((h >> 6) & 31) * 2;
            if (h & 0x800)
                R[size_t(rd)] = Read(a, 2);
            else
                Write(a, R[size_t(rd)], 2);
        } else if ((h & 0xF600) == 0xB400) { // push / pop
            const bool pop = h & 0x800, extra = h & 0x100;
            if (!pop) {
                const int count = __builtin_popcount(h & 0xFF) + (extra ? 1 : 0);
                R[13] -= uint32_t(count) * 4;
                uint32_t a = R[13];
                for (int r = 0; r < 8; ++r)
                    if (h & (1 << r)) {
                        Write(a, R[size_t(r)], 4);
                        a += 4;
                    }
                if (extra)
                    Write(a, R[14], 4);
            } else {
                uint32_t a = R[13];
                for (int r = 0; r < 8; ++r)
                    if (h & (1 << r)) {
                        R[size_t(r)] = Read(a, 4);
                        a += 4;
                    }
                if (extra) {
                    Jump(Read(a, 4), "pop {pc}");
                    a += 4;
                }
                R[13] = a;
            }
        } else if ((h >> 12) == 13 && ((h >> 8) & 15) < 14) { // conditional branch
            if (Condition((h >> 8) & 15))
                R[15] = pc + 4 + uint32_t(int32_t(int8_t(h & 0xFF)) * 2);
        } else if ((h >> 11) == 0x1C) { // branch
            int32_t off = h & 0x7FF;
            if (off & 0x400)
                off -= 0x800;
            R[15] = pc + 4 + uint32_t(off * 2);
        } else if ((h >> 11) == 0x1E) { // branch with link, two halves
            const uint16_t h2 = uint16_t(Read(pc + 2, 2));
            if ((h2 >> 11) != 0x1F) {
                Fault = "a BL without its second half";
                return;
            }
            int32_t off = int32_t(((h & 0x7FF) << 11 | (h2 & 0x7FF)) << 1);
            if (off & 0x400000)
                off -= 0x800000;
            R[14] = (pc + 4) | 1;
            R[15] = pc + 4 + uint32_t(off);
        } else {
            Fault = QString("instruction %1 at %2").arg(h, 4, 16, QChar('0')).arg(pc, 8, 16, QChar('0'));
        }
    }

    // A jump to an address taken from a register or the stack.
    void Jump(uint32_t target, const char* how) {
        if ((target & 1) == 0)
            Fault = QString("%1 to the even address %2 (ARM state)").arg(how).arg(target, 8, 16, QChar('0'));
        R[15] = target & ~1u;
    }

    QByteArray Image;
    bool N = false, Z = false, C = false, V = false;
};
