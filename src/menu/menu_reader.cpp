#include "menu/menu_reader.h"

#include <algorithm>
#include <cstring>

#include "crt/cartridge_kind.h"
#include "crt/crt_reader.h"
#include "easyflash/byte_placer.h"
#include "easyflash/geometry.h"
#include "easyflash/start_check.h"
#include "easyflash/written_map.h"
#include "menu/menu_names.h"
#include "platform/platform.h"

namespace {

// The walk's warnings but the one of the header's hardware type.
class menu_diagnostics final : public diagnostics {
public:
    explicit menu_diagnostics(diagnostics& sink) : sink_(sink) {}
    void warn(const warning& what) override
    {
        if (what.kind != warning_kind::not_easyflash_type)
            sink_.warn(what);
    }

private:
    // Held by reference: the sink must outlive this object, which lives for one read_menu_input
    // call.
    diagnostics& sink_;
};

failure refusal(failure_kind kind, const std::string& name)
{
    return {kind, name};
}

// For a file whose header could not be read whole or did not match.
bool starts_with_signature(crt_input& file)
{
    // read_header has moved the position, hence the seek. A file shorter than the signature gives
    // a short read and so false.
    char start[signature_size];
    return file.file.pubseekpos(0, std::ios::in) == 0
        && file.file.sgetn(start, std::streamsize(signature_size)) == std::streamsize(signature_size)
        && std::memcmp(start, cartridge_signature, signature_size) == 0;
}

// Opens and measures the file, ready to read from its start, nothing read
// and the block empty. One opening: a menu reads many files.
failure open_entry(crt_input& file, const std::string& name)
{
    // The caller's crt_input may still hold the previous file and its block counters; both are
    // cleared before the next opening.
    file.file.close();
    file.bytes_read = 0;
    file.block_next = 0;
    file.block_end = 0;
    file.file_size = open_and_measure(file.file, name);
    if (file.file_size >= 0 && file.file.pubseekpos(0, std::ios::in) == 0)
        return {};
    // Something that is no regular file is refused; nothing there is missing.
    bool there = name_taken(name) && !is_regular_file(name);
    return there ? refusal(failure_kind::menu_neither, name) : failure{failure_kind::first_opening, name};
}

failure read_program(crt_input& file, const std::string& name, program_model& program)
{
    std::int64_t size = file.file_size;
    // Two bytes are a load address and nothing else; three are the shortest program.
    if (size <= std::int64_t(load_address_size))
        return refusal(failure_kind::menu_program_empty, name);
    unsigned char address[load_address_size];
    if (file.file.pubseekpos(0, std::ios::in) != 0
        || file.file.sgetn(reinterpret_cast<char*>(address), 2) != 2)
        return {failure_kind::second_opening, name};
    int load = address[0] | address[1] << 8;
    // One past the last byte in memory: a file of 1002 bytes that loads at $0801 ends at $0BE9. An
    // end of exactly $D000 still passes, as the last byte is then at $CFFF.
    std::int64_t end = load + size - std::int64_t(load_address_size);
    if (load < int(program_lowest) || end > std::int64_t(program_end)) {
        failure what = refusal(failure_kind::menu_program_place, name);
        what.about.load = load;
        // Capped while still 64 bits wide, since the end of a huge file may not fit an int.
        what.about.high = int(std::min<std::int64_t>(end - 1, 0xFFFFFF));
        return what;
    }
    program.load_address = load;
    program.file.resize(std::size_t(size));
    // The address bytes are already read from the stream, so they are copied in and the rest is
    // read behind them. A file that has become shorter since it was measured fails at that read.
    std::memcpy(program.file.data(), address, sizeof address);
    std::streamsize rest = std::streamsize(size) - 2;
    if (file.file.sgetn(reinterpret_cast<char*>(program.file.data() + 2), rest) != rest)
        return {failure_kind::second_opening, name};
    return {};
}

// The kind of a cartridge from its header, as the table of kinds takes it;
// the failure for none.
failure kind_of(const cartridge_header& header, const std::string& name, entry_type& type)
{
    cartridge_kind kind = kind_of(header);
    if (const entry_kind* taken = first_kind_of(kind)) {
        type = taken->code;
        return {};
    }
    if (kind == cartridge_kind::easyflash || kind == cartridge_kind::easyflash_xbank)
        return refusal(failure_kind::menu_easyflash, name);
    if (kind == cartridge_kind::ocean)
        return refusal(failure_kind::menu_ocean, name);
    failure what = refusal(failure_kind::menu_cartridge_kind, name);
    what.about.type = header.hardware_type;
    what.about.exrom = header.exrom;
    what.about.game = header.game;
    return what;
}

// Each packet in bank 0 where its kind shows it, and no byte of the bank twice.
class packet_admission {
public:
    packet_admission(entry_type type, const std::string& name) : mode_(mode_of(type)), name_(name) {}

    failure operator()(const packet& found)
    {
        unsigned load = unsigned(found.load_address);
        if (found.bank != 0 || !shows(mode_, load, found.chip_length)) {
            failure what = refusal(failure_kind::menu_packet, name_);
            what.about.offset = found.offset;
            what.about.bank = found.bank;
            what.about.load = found.load_address;
            what.about.size = found.chip_length;
            return what;
        }
        std::int64_t from = shown_at(mode_, load);
        std::int64_t end = from + found.chip_length;
        if (written_.any(from, end))
            return {failure_kind::menu_packet_twice, name_, found.offset};
        written_.mark(from, end);
        return {};
    }

private:
    board_mode mode_;
    const std::string& name_;
    written_map written_;  // of the bank's 16 KiB
};

// The cartridge's packets placed where its mode shows them in bank 0, as
// its own hardware shows them and the menu will start it.
failure place_shown(const menu_input& input, chip_images& scratch, byte_placer& placer)
{
    // Bank 0 alone: nothing else is placed or read.
    for (chip which : {chip::u4, chip::u3}) {
        std::memset(scratch.image(which), 0xFF, std::size_t(bank_size));
        scratch.length(which) = 0;
    }
    for (const model_packet& each : input.cartridge.packets) {
        if (failure what = placer.take_packet(each.found))
            return what;
        if (failure what = placer.take_data(each.found, 0, each.bytes.data(), each.bytes.size()))
            return what;
    }
    return {};
}

// Whether the cartridge's own start works: an Ultimax one from its reset
// vector, as an EasyFlash starts the chips; an 8K or 16K one through the
// KERNAL, which needs CBM80 at $8004 and otherwise starts BASIC.
failure check_own_start(menu_input& input, const std::string& name, start_trial& trial, diagnostics& sink)
{
    chip_images& scratch = trial.images;
    byte_placer placer(scratch, {arrangement::as_shown, 0, mode_of(input.type)}, trial.record);
    // The admission let in only packets that this placement takes.
    if (failure what = place_shown(input, scratch, placer))
        return what;
    if (input.type != entry_type::ultimax) {
        if (!kernal_starts_cartridge(scratch.u4, scratch.u3, input.type == entry_type::cartridge_16k))
            sink.warn({warning_kind::no_cbm80, {}});
        return {};
    }
    start_verdict verdict = check_start(scratch, placer.written(chip::u4), placer.written(chip::u3));
    switch (verdict.why) {
    case start_verdict::reason::starts: break;
    case start_verdict::reason::no_vector: return refusal(failure_kind::menu_no_vector, name);
    case start_verdict::reason::outside: return refusal(failure_kind::menu_vector_outside, name);
    case start_verdict::reason::blank_byte:
    case start_verdict::reason::no_easyflash_vector: return refusal(failure_kind::menu_blank_vector, name);
    }
    if (!placer.written(chip::u4).any(0, bank_size))
        input.type = entry_type::ultimax_romh;
    return {};
}

failure read_cartridge(crt_input& file, const std::string& name, menu_input& input, start_trial& trial,
                       diagnostics& quiet)
{
    cartridge_model& model = input.cartridge;
    if (failure what = kind_of(model.header, name, input.type))
        return what;
    packet_admission admission(input.type, name);
    model_builder builder(model, [&admission](const packet& found) { return admission(found); });
    if (failure what = walk_packets(file, model.header, builder, quiet))
        return what;
    return check_own_start(input, name, trial, quiet);
}

}  // namespace

failure read_menu_input(const std::string& name, crt_input& file, menu_input& input, start_trial& trial,
                        diagnostics& sink)
{
    input.file_name = name;
    if (failure what = open_entry(file, name))
        return what;
    menu_diagnostics quiet(sink);
    failure header = read_header(file, input.cartridge.header, quiet);
    if (!header)
        return read_cartridge(file, name, input, trial, quiet);
    if (starts_with_signature(file))
        return header;  // a cartridge's header cut short
    if (!ends_in(name, ".prg"))
        return refusal(failure_kind::menu_neither, name);
    input.type = entry_type::program;
    return read_program(file, name, input.program);
}
