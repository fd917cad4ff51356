/*
 * Interprets documented 6502 instructions one at a time against a register set and a memory bus,
 * counting cycles as it goes. A step looks the opcode up in a table of operation and addressing
 * mode, moves the program counter past the whole instruction, resolves the operand to an address
 * and only then executes. That order matters, because branches, JSR and BRK all reckon from the
 * advanced counter. A short-lived core object does the work on the caller's registers and notes
 * page crossings and taken branches, from which the step adds penalty cycles to the base count.
 * Reset and NMI share the registers and the bus, and load the counter from their own vectors.
 */
#include "cpu6502.h"

#include <array>

namespace c64 {

namespace {

// The value none must stay first: it is zero and marks the opcodes that step refuses. The
// underscore in and_ is needed because "and" is an operator token in C++.
enum operation : unsigned char {
    none,  // not a documented opcode
    adc, and_, asl, bcc, bcs, beq, bit, bmi, bne, bpl, brk, bvc, bvs, clc, cld, cli, clv, cmp, cpx, cpy,
    dec, dex, dey, eor, inc, inx, iny, jmp, jsr, lda, ldx, ldy, lsr, nop, ora, pha, php, pla, plp, rol,
    ror, rti, rts, sbc, sec, sed, sei, sta, stx, sty, tax, tay, tsx, txa, txs, tya,
};

// Where the operand is: implied, the accumulator, immediate, zero page
// (plain, +X, +Y), absolute (plain, +X, +Y), (absolute) for JMP, (zero
// page,X), (zero page),Y, and a branch's relative target.
enum addressing : unsigned char { imp, acc, imm, zp, zpx, zpy, abs_, abx, aby, ind, izx, izy, rel };

// The member order is what the brace lists of the table below rely on: code, operation,
// addressing.
struct opcode {
    unsigned char code;
    operation what;
    addressing how;
};

// The 151 documented opcodes.
constexpr opcode documented[] = {
    {0x69, adc, imm}, {0x65, adc, zp}, {0x75, adc, zpx}, {0x6D, adc, abs_}, {0x7D, adc, abx}, {0x79, adc, aby}, {0x61, adc, izx}, {0x71, adc, izy},
    {0x29, and_, imm}, {0x25, and_, zp}, {0x35, and_, zpx}, {0x2D, and_, abs_}, {0x3D, and_, abx}, {0x39, and_, aby}, {0x21, and_, izx}, {0x31, and_, izy},
    {0x0A, asl, acc}, {0x06, asl, zp}, {0x16, asl, zpx}, {0x0E, asl, abs_}, {0x1E, asl, abx},
    {0x90, bcc, rel}, {0xB0, bcs, rel}, {0xF0, beq, rel}, {0x30, bmi, rel},
    {0xD0, bne, rel}, {0x10, bpl, rel}, {0x50, bvc, rel}, {0x70, bvs, rel},
    {0x24, bit, zp}, {0x2C, bit, abs_},
    {0x00, brk, imp},
    {0x18, clc, imp}, {0xD8, cld, imp}, {0x58, cli, imp}, {0xB8, clv, imp},
    {0xC9, cmp, imm}, {0xC5, cmp, zp}, {0xD5, cmp, zpx}, {0xCD, cmp, abs_}, {0xDD, cmp, abx}, {0xD9, cmp, aby}, {0xC1, cmp, izx}, {0xD1, cmp, izy},
    {0xE0, cpx, imm}, {0xE4, cpx, zp}, {0xEC, cpx, abs_},
    {0xC0, cpy, imm}, {0xC4, cpy, zp}, {0xCC, cpy, abs_},
    {0xC6, dec, zp}, {0xD6, dec, zpx}, {0xCE, dec, abs_}, {0xDE, dec, abx},
    {0xCA, dex, imp}, {0x88, dey, imp},
    {0x49, eor, imm}, {0x45, eor, zp}, {0x55, eor, zpx}, {0x4D, eor, abs_}, {0x5D, eor, abx}, {0x59, eor, aby}, {0x41, eor, izx}, {0x51, eor, izy},
    {0xE6, inc, zp}, {0xF6, inc, zpx}, {0xEE, inc, abs_}, {0xFE, inc, abx},
    {0xE8, inx, imp}, {0xC8, iny, imp},
    {0x4C, jmp, abs_}, {0x6C, jmp, ind},
    {0x20, jsr, abs_},
    {0xA9, lda, imm}, {0xA5, lda, zp}, {0xB5, lda, zpx}, {0xAD, lda, abs_}, {0xBD, lda, abx}, {0xB9, lda, aby}, {0xA1, lda, izx}, {0xB1, lda, izy},
    {0xA2, ldx, imm}, {0xA6, ldx, zp}, {0xB6, ldx, zpy}, {0xAE, ldx, abs_}, {0xBE, ldx, aby},
    {0xA0, ldy, imm}, {0xA4, ldy, zp}, {0xB4, ldy, zpx}, {0xAC, ldy, abs_}, {0xBC, ldy, abx},
    {0x4A, lsr, acc}, {0x46, lsr, zp}, {0x56, lsr, zpx}, {0x4E, lsr, abs_}, {0x5E, lsr, abx},
    {0xEA, nop, imp},
    {0x09, ora, imm}, {0x05, ora, zp}, {0x15, ora, zpx}, {0x0D, ora, abs_}, {0x1D, ora, abx}, {0x19, ora, aby}, {0x01, ora, izx}, {0x11, ora, izy},
    {0x48, pha, imp}, {0x08, php, imp}, {0x68, pla, imp}, {0x28, plp, imp},
    {0x2A, rol, acc}, {0x26, rol, zp}, {0x36, rol, zpx}, {0x2E, rol, abs_}, {0x3E, rol, abx},
    {0x6A, ror, acc}, {0x66, ror, zp}, {0x76, ror, zpx}, {0x6E, ror, abs_}, {0x7E, ror, abx},
    {0x40, rti, imp}, {0x60, rts, imp},
    {0xE9, sbc, imm}, {0xE5, sbc, zp}, {0xF5, sbc, zpx}, {0xED, sbc, abs_}, {0xFD, sbc, abx}, {0xF9, sbc, aby}, {0xE1, sbc, izx}, {0xF1, sbc, izy},
    {0x38, sec, imp}, {0xF8, sed, imp}, {0x78, sei, imp},
    {0x85, sta, zp}, {0x95, sta, zpx}, {0x8D, sta, abs_}, {0x9D, sta, abx}, {0x99, sta, aby}, {0x81, sta, izx}, {0x91, sta, izy},
    {0x86, stx, zp}, {0x96, stx, zpy}, {0x8E, stx, abs_},
    {0x84, sty, zp}, {0x94, sty, zpx}, {0x8C, sty, abs_},
    {0xAA, tax, imp}, {0xA8, tay, imp}, {0xBA, tsx, imp}, {0x8A, txa, imp}, {0x9A, txs, imp}, {0x98, tya, imp},
};
// Checks the number of rows while compiling. That the codes are distinct rests on the table
// itself, since the decoder lets a later row replace an earlier one.
static_assert(sizeof documented / sizeof documented[0] == 151);

// The defaults carry meaning: an opcode that no row names keeps them and so decodes as none.
struct decoded {
    operation what = none;
    addressing how = imp;
};

// Turns the list into a direct index by opcode byte. The table is built on the first call and
// shared by every later one.
const std::array<decoded, 256>& decoder()
{
    static const std::array<decoded, 256> table = [] {
        std::array<decoded, 256> t{};
        for (const opcode& o : documented)
            t[o.code] = {o.what, o.how};
        return t;
    }();
    return table;
}

// Bytes after the opcode. BRK counts as 0 here although it skips one; execute adds that byte to
// the return address it pushes.
std::uint16_t operand_size(addressing how)
{
    switch (how) {
    case imp:
    case acc: return 0;
    case abs_:
    case abx:
    case aby:
    case ind: return 2;
    default: return 1;
    }
}

bool is_store(operation what)
{
    return what == sta || what == stx || what == sty;
}

// Shifts and INC/DEC on memory read, modify and write.
bool is_read_modify_write(operation what, addressing how)
{
    return how != acc && (what == asl || what == lsr || what == rol || what == ror || what == inc || what == dec);
}

// The cycles of an instruction without its page and branch penalties.
unsigned base_cycles(operation what, addressing how)
{
    // Both kinds are told apart because they cost more than plain reads in several modes, and step
    // uses the same two tests to withhold the page penalty.
    const bool store = is_store(what);
    const bool modify = is_read_modify_write(what, how);
    switch (how) {
    case imp:
        switch (what) {
        case pha:
        case php: return 3;
        case pla:
        case plp: return 4;
        case rts:
        case rti: return 6;
        case brk: return 7;
        default: return 2;
        }
    case acc:
    case imm:
    case rel: return 2;
    case zp: return modify ? 5 : 3;
    case zpx:
    case zpy: return modify ? 6 : 4;
    // JMP and JSR use the address itself and touch no data there, hence their own counts.
    case abs_: return what == jmp ? 3 : what == jsr ? 6 : modify ? 6 : 4;
    // Indexed stores and modifications take their extra cycle whether or not a page is crossed, so
    // it is included here and step must not add it again. The same holds for stores through (zero
    // page),Y.
    case abx:
    case aby: return modify ? 7 : store ? 5 : 4;
    case ind: return 5;
    case izx: return 6;
    case izy: return store ? 6 : 5;
    }
    return 2;
}

// Takes an int so that results outside a byte wrap: -1 gives $FF and $100 gives $00.
unsigned char low_byte(int value)
{
    return (unsigned char)(value & 0xFF);
}

// One instruction's work on the registers and the bus.
class core {
public:
    // Make a fresh core for each instruction: the two result flags start false and nothing sets
    // branch_taken back.
    core(registers& r, bus& memory) : r(r), memory(memory) {}

    std::uint16_t word(std::uint16_t at) { return std::uint16_t(memory.read(at) | memory.read(std::uint16_t(at + 1)) << 8); }

    // A pointer's high byte comes from the same page: JMP ($12FF) takes it
    // from $1200, and a zero-page pointer at $FF from $00.
    std::uint16_t word_in_page(std::uint16_t at)
    {
        // Only the low eight bits of the address advance, so the carry out of $FF is dropped and
        // the page is kept.
        std::uint16_t high_at = std::uint16_t((at & 0xFF00) | ((at + 1) & 0x00FF));
        return std::uint16_t(memory.read(at) | memory.read(high_at) << 8);
    }

    // An index added to a base; page_crossed when it carries into the high byte.
    std::uint16_t indexed(std::uint16_t base, unsigned char index)
    {
        // For example, $12F0 plus $20 gives $1310 and counts as crossed, while $1200 plus $20
        // stays in its page. Past $FFFF the address wraps to the start of memory.
        const std::uint16_t address = std::uint16_t(base + index);
        page_crossed = (address & 0xFF00) != (base & 0xFF00);
        return address;
    }

    // Gives the address an instruction works on, reading only the operand and any pointer, never
    // the data there. A store therefore causes no read of its target. The program counter must
    // already be past the instruction, for the sake of relative branches.
    std::uint16_t address_of(addressing how, std::uint16_t operand)
    {
        switch (how) {
        // The operand byte is itself the data, so its own address is returned and load reads it
        // like any other memory.
        case imm: return operand;
        case zp: return memory.read(operand);
        // The index wraps within the zero page: $F0 with X = $20 addresses $10, not $110, and no
        // page crossing is noted.
        case zpx: return low_byte(memory.read(operand) + r.x);
        case zpy: return low_byte(memory.read(operand) + r.y);
        case abs_: return word(operand);
        case abx: return indexed(word(operand), r.x);
        case aby: return indexed(word(operand), r.y);
        case ind: return word_in_page(word(operand));
        // X is added before the pointer is fetched, while the mode below adds Y to the pointer's
        // value. Only the latter can cross a page.
        case izx: return word_in_page(low_byte(memory.read(operand) + r.x));
        case izy: return indexed(word_in_page(memory.read(operand)), r.y);
        case rel: {
            // The byte is signed and counts from the next instruction: a branch at $1000 with $FE
            // goes to $1002 - 2 = $1000, itself.
            int offset = memory.read(operand);
            return std::uint16_t(r.pc + (offset < 0x80 ? offset : offset - 0x100));
        }
        // Implied and accumulator modes have no address; load and store ignore this value for the
        // accumulator.
        default: return 0;
        }
    }

    void execute(operation what, addressing how, std::uint16_t at);

    bool page_crossed = false;
    bool branch_taken = false;

private:
    unsigned char load(addressing how, std::uint16_t at) { return how == acc ? r.a : memory.read(at); }
    void store(addressing how, std::uint16_t at, unsigned char value)
    {
        if (how == acc)
            r.a = value;
        else
            memory.write(at, value);
    }

    // The stack lies in $0100-$01FF and grows down. The index names the next free byte, so a push
    // writes before decrementing and a pull increments before reading.
    void push(unsigned char value) { memory.write(std::uint16_t(0x0100 | r.s--), value); }
    unsigned char pull() { return memory.read(std::uint16_t(0x0100 | ++r.s)); }
    void push_word(std::uint16_t value)
    {
        // High byte first, so that the word lies in memory low byte first and pull_word meets the
        // low byte first.
        push(std::uint8_t(value >> 8));
        push(std::uint8_t(value));
    }
    std::uint16_t pull_word()
    {
        // Pulled in a statement of its own, because C++ does not fix which side of | is evaluated
        // first.
        unsigned char low = pull();
        return std::uint16_t(low | pull() << 8);
    }
    // The break bit exists only in the pushed copy, so it is dropped on the way back, and the
    // unused bit is kept set.
    void pull_flags() { r.p = (unsigned char)((pull() & ~flag::brk) | flag::unused); }

    void set_flag(unsigned char which, bool on) { r.p = (unsigned char)(on ? r.p | which : r.p & ~which); }
    bool is_set(unsigned char which) const { return (r.p & which) != 0; }
    // Returns the value so that a result can be stored and flagged in one expression. Carry and
    // overflow are left alone.
    unsigned char with_flags(unsigned char value)
    {
        set_flag(flag::zero, value == 0);
        set_flag(flag::negative, (value & 0x80) != 0);
        return value;
    }

    void branch_if(bool condition, std::uint16_t target)
    {
        if (condition) {
            branch_taken = true;
            // Must be worked out before the counter changes: the penalty compares the next
            // instruction's page with the target's. An untaken branch leaves both result flags
            // false.
            page_crossed = (r.pc & 0xFF00) != (target & 0xFF00);
            r.pc = target;
        }
    }
    void compare(unsigned char reg, unsigned char value)
    {
        // Carry means no borrow. Comparing $10 with $20 clears it and leaves $F0, which sets
        // negative; the register keeps its value.
        set_flag(flag::carry, reg >= value);
        with_flags(low_byte(reg - value));
    }
    void add(unsigned char value);
    void subtract(unsigned char value);
    unsigned char shift(operation what, unsigned char value);

    registers& r;
    bus& memory;
};

// In decimal mode each digit is corrected in turn. $58 + $46 with carry set: the low digits make
// 15, which becomes $15, the sum is $A5, and adding $60 gives $105, so A is $05 with carry set.
void core::add(unsigned char value)
{
    const int a = r.a;
    const int carry = is_set(flag::carry) ? 1 : 0;
    const int binary = a + value + carry;
    int sum = binary;
    if (is_set(flag::decimal)) {
        int low = (a & 0x0F) + (value & 0x0F) + carry;
        if (low > 0x09)
            low = ((low + 0x06) & 0x0F) + 0x10;
        sum = (a & 0xF0) + (value & 0xF0) + low;
    }
    with_flags(low_byte(sum));
    // Replaces the zero flag just set: it follows the binary sum even in decimal mode. $99 + $01
    // leaves A at $00 but zero clear, as the binary sum is $9A.
    set_flag(flag::zero, low_byte(binary) == 0);
    // Overflow means that both inputs share a sign which the sum lacks. Like negative, it is taken
    // before the $60 correction below; carry is taken after it.
    set_flag(flag::overflow, (~(a ^ value) & (a ^ sum) & 0x80) != 0);
    if (is_set(flag::decimal) && sum > 0x9F)
        sum += 0x60;
    set_flag(flag::carry, sum > 0xFF);
    r.a = low_byte(sum);
}

// All flags come from the binary difference, in decimal mode too; only A is then corrected.
void core::subtract(unsigned char value)
{
    const int a = r.a;
    const int borrow = is_set(flag::carry) ? 0 : 1;
    const int binary = a - value - borrow;
    set_flag(flag::carry, binary >= 0);
    set_flag(flag::overflow, ((a ^ value) & (a ^ binary) & 0x80) != 0);
    r.a = with_flags(low_byte(binary));
    if (!is_set(flag::decimal))
        return;
    // Digit by digit with borrows: $42 - $15 with carry set gives a low part of -9, and $30 - 9 is
    // $27. Below zero another $60 comes off, so $12 - $21 ends as $91 with carry clear.
    int low = (a & 0x0F) - (value & 0x0F) - borrow;
    if (low < 0)
        low = ((low - 0x06) & 0x0F) - 0x10;
    int difference = (a & 0xF0) - (value & 0xF0) + low;
    if (difference < 0)
        difference -= 0x60;
    r.a = low_byte(difference);
}

unsigned char core::shift(operation what, unsigned char value)
{
    // The old carry must be read before the next lines overwrite it with the bit shifted out. ROL
    // of $81 with carry set gives $03 and sets carry again.
    const int carry_in = is_set(flag::carry) ? 1 : 0;
    const bool left = what == asl || what == rol;
    set_flag(flag::carry, (value & (left ? 0x80 : 0x01)) != 0);
    switch (what) {
    case asl: return with_flags(low_byte(value << 1));
    case rol: return with_flags(low_byte(value << 1 | carry_in));
    case lsr: return with_flags(low_byte(value >> 1));
    default: return with_flags(low_byte(value >> 1 | carry_in << 7));  // ror
    }
}

void core::execute(operation what, addressing how, std::uint16_t at)
{
    switch (what) {
    case adc: add(load(how, at)); break;
    case sbc: subtract(load(how, at)); break;
    case and_: r.a = with_flags(r.a & load(how, at)); break;
    case ora: r.a = with_flags(r.a | load(how, at)); break;
    case eor: r.a = with_flags(r.a ^ load(how, at)); break;
    case asl:
    case lsr:
    case rol:
    case ror: store(how, at, shift(what, load(how, at))); break;
    // Only zero depends on the accumulator; negative and overflow copy bits 7 and 6 of the memory
    // byte, and A is unchanged.
    case bit: {
        unsigned char value = load(how, at);
        set_flag(flag::zero, (r.a & value) == 0);
        set_flag(flag::negative, (value & 0x80) != 0);
        set_flag(flag::overflow, (value & 0x40) != 0);
        break;
    }
    case bcc: branch_if(!is_set(flag::carry), at); break;
    case bcs: branch_if(is_set(flag::carry), at); break;
    case bne: branch_if(!is_set(flag::zero), at); break;
    case beq: branch_if(is_set(flag::zero), at); break;
    case bpl: branch_if(!is_set(flag::negative), at); break;
    case bmi: branch_if(is_set(flag::negative), at); break;
    case bvc: branch_if(!is_set(flag::overflow), at); break;
    case bvs: branch_if(is_set(flag::overflow), at); break;
    case brk:
        push_word(std::uint16_t(r.pc + 1));  // BRK skips the byte after it
        push(r.p | flag::brk | flag::unused);
        set_flag(flag::interrupt, true);
        r.pc = word(0xFFFE);
        break;
    // Flags come off first, the reverse of how BRK and NMI push them. The address is used as it
    // is, unlike RTS, which adds 1 because JSR at $1000 pushes $1002 to come back to $1003.
    case rti:
        pull_flags();
        r.pc = pull_word();
        break;
    case jmp: r.pc = at; break;
    case jsr:
        push_word(std::uint16_t(r.pc - 1));  // its own last byte
        r.pc = at;
        break;
    case rts: r.pc = std::uint16_t(pull_word() + 1); break;
    case clc: set_flag(flag::carry, false); break;
    case cld: set_flag(flag::decimal, false); break;
    case cli: set_flag(flag::interrupt, false); break;
    case clv: set_flag(flag::overflow, false); break;
    case sec: set_flag(flag::carry, true); break;
    case sed: set_flag(flag::decimal, true); break;
    case sei: set_flag(flag::interrupt, true); break;
    case cmp: compare(r.a, load(how, at)); break;
    case cpx: compare(r.x, load(how, at)); break;
    case cpy: compare(r.y, load(how, at)); break;
    case dec: store(how, at, with_flags(low_byte(load(how, at) - 1))); break;
    case inc: store(how, at, with_flags(low_byte(load(how, at) + 1))); break;
    case dex: r.x = with_flags(low_byte(r.x - 1)); break;
    case dey: r.y = with_flags(low_byte(r.y - 1)); break;
    case inx: r.x = with_flags(low_byte(r.x + 1)); break;
    case iny: r.y = with_flags(low_byte(r.y + 1)); break;
    case lda: r.a = with_flags(load(how, at)); break;
    case ldx: r.x = with_flags(load(how, at)); break;
    case ldy: r.y = with_flags(load(how, at)); break;
    case sta: store(how, at, r.a); break;
    case stx: store(how, at, r.x); break;
    case sty: store(how, at, r.y); break;
    case pha: push(r.a); break;
    case php: push(r.p | flag::brk | flag::unused); break;
    case pla: r.a = with_flags(pull()); break;
    case plp: pull_flags(); break;
    case tax: r.x = with_flags(r.a); break;
    case tay: r.y = with_flags(r.a); break;
    case tsx: r.x = with_flags(r.s); break;
    case txa: r.a = with_flags(r.x); break;
    case tya: r.a = with_flags(r.y); break;
    // Unlike the other transfers, this one changes no flags.
    case txs: r.s = r.x; break;
    case nop:
    case none: break;
    }
}

}  // namespace

// Lowers the stack index by three without writing to the stack, so 0 becomes $FD. The other
// registers, the remaining flags and the cycle count carry over.
void cpu6502::reset()
{
    r.p |= flag::interrupt | flag::unused;
    r.s = std::uint8_t(r.s - 3);
    r.pc = core(r, memory_).word(0xFFFC);
}

void cpu6502::nmi()
{
    // The return address and flags are copied before the counter is replaced, in the order RTI
    // undoes. Break is clear in the pushed flags, which lets a handler tell this from BRK.
    const unsigned char pushed[3] = {std::uint8_t(r.pc >> 8), std::uint8_t(r.pc),
                                     (unsigned char)((r.p & ~flag::brk) | flag::unused)};
    for (unsigned char value : pushed)
        memory_.write(std::uint16_t(0x0100 | r.s--), value);
    r.p |= flag::interrupt;
    r.pc = core(r, memory_).word(0xFFFA);
    cycles += 7;
}

// Returns false on an undocumented opcode, with the registers and the cycle count untouched, so
// the counter still points at that opcode.
bool cpu6502::step()
{
    const decoded op = decoder()[memory_.read(r.pc)];
    if (op.what == none)
        return false;
    core run(r, memory_);
    const std::uint16_t operand = std::uint16_t(r.pc + 1);
    r.pc = std::uint16_t(operand + operand_size(op.how));
    const std::uint16_t at = run.address_of(op.how, operand);
    run.execute(op.what, op.how, at);
    cycles += base_cycles(op.what, op.how);
    // A taken branch costs one cycle more, or two into another page. Otherwise only indexed reads
    // pay for a crossing: LDA $12F0,X with X = $20 takes 4 + 1 = 5.
    if (run.branch_taken)
        cycles += run.page_crossed ? 2 : 1;
    else if (run.page_crossed && !is_store(op.what) && !is_read_modify_write(op.what, op.how))
        cycles += 1;
    return true;
}

}  // namespace c64
