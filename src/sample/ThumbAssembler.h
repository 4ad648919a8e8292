#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

// A small assembler for the THUMB instruction set, enough for the test game
// the builder plants in every image: registers r0-r7 for data, labels that
// may be used before they are bound, and literal pools for 32-bit constants.
// Addresses are GBA bus addresses (0x08000000 + ROM offset).
//
//   ThumbAssembler a(0x08000100);
//   ThumbAssembler::Label loop = a.NewLabel();
//   a.Bind(loop); a.LoadConstant(0, 0x04000006); a.Ldrh(1, 0, 0); a.CmpImm(1, 160); a.B(Cond::Hs, loop);
//   a.Pool();
//   QByteArray code = a.Finish();
class ThumbAssembler {
public:
    struct Label {
        int Id = -1;
    };
    enum class Cond {
        Eq = 0,
        Ne = 1,
        Hs = 2,
        Lo = 3,
        Mi = 4,
        Pl = 5,
        Hi = 8,
        Ls = 9,
        Ge = 10,
        Lt = 11,
        Gt = 12,
        Le = 13
    };

    explicit ThumbAssembler(uint32_t origin);

    uint32_t Here() const { return Origin + static_cast<uint32_t>(Code.size()); }
    Label NewLabel();
    void Bind(Label label);
    // The bound address of a label; Finish() must have resolved it first.
    uint32_t AddressOf(Label label) const;

    // Data moves and arithmetic (low registers).
    void MovImm(int rd, int imm8);
    void CmpImm(int rn, int imm8);
    void AddImm(int rd, int imm8);
    void SubImm(int rd, int imm8);
    void AddReg(int rd, int rs, int rn);
    void SubReg(int rd, int rs, int rn);
    void MovReg(int rd, int rs); // add rd, rs, #0
    void LslImm(int rd, int rs, int shift);
    void LsrImm(int rd, int rs, int shift);
    void AsrImm(int rd, int rs, int shift);
    void And(int rd, int rs);
    void Eor(int rd, int rs);
    void Orr(int rd, int rs);
    void Mul(int rd, int rs);
    void Mvn(int rd, int rs);
    void CmpReg(int rn, int rm);

    // Memory: immediate offsets are in bytes (scaled by the access size).
    void Ldr(int rd, int rb, int offset);
    void Str(int rd, int rb, int offset);
    void Ldrh(int rd, int rb, int offset);
    void Strh(int rd, int rb, int offset);
    void Ldrb(int rd, int rb, int offset);
    void Strb(int rd, int rb, int offset);
    void LdrReg(int rd, int rb, int ro);
    void LdrhReg(int rd, int rb, int ro);
    void LdrshReg(int rd, int rb, int ro);
    // rd := value, from the next literal pool.
    void LoadConstant(int rd, uint32_t value);
    // rd := the address of a label (plus one for a THUMB entry), from the pool.
    void LoadAddress(int rd, Label label, bool thumbEntry = false);

    // Flow.
    void B(Label target);
    void B(Cond cond, Label target);
    void Bl(Label target);
    void Bx(int rs);
    // A call of the system software (r0-r3 are its arguments and are not kept).
    void Swi(int number);
    // Registers r0-r7 as a bit mask; withLink pushes lr / pops pc.
    void Push(int registers, bool withLink);
    void Pop(int registers, bool withPc);

    // The pending literals, placed here (behind an unconditional jump or a
    // return, where nothing runs into them).
    void Pool();
    void Align4();
    void Word(uint32_t value);
    void Bytes(const QByteArray& bytes);

    // Resolves every label and literal; throws std::logic_error for a label
    // that was never bound or a jump out of range.
    QByteArray Finish();

private:
    enum class FixupKind { Cond, Branch, Link };
    struct Fixup {
        FixupKind Kind;
        int At; // byte offset of the instruction
        int LabelId;
    };
    struct Literal {
        int At; // byte offset of the ldr
        int Register;
        uint32_t Value;
        int LabelId; // >= 0: the value is that label's address (+ Value)
    };

    void Emit(uint16_t half);
    void Patch16(int at, uint16_t half);
    void LoadLiteral(int rd, uint32_t value, int labelId);
    static void CheckLow(int r);

    uint32_t Origin;
    QByteArray Code;
    std::vector<int> Bound; // byte offset per label, -1 while unbound
    std::vector<Fixup> Fixups;
    std::vector<Literal> PendingLiterals;
    struct PlacedLiteral {
        int Slot;
        uint32_t Value;
        int LabelId;
    };
    std::vector<PlacedLiteral> Placed;
    bool Finished = false;
};
