/*
** Only the DOS header, the PE signature and the COFF characteristics are
** read: that is what the loader refuses a file for at once. Anything deeper
** is the program's own affair.
*/
#include "pe/program_head.h"

#include "pe/le_bytes.h"
#include "pe/pe_texts.h"

namespace tessarwick::pe {
namespace {

constexpr std::size_t kDosHeaderSize = 64;
constexpr std::size_t kPeOffsetField = 0x3C;
constexpr std::size_t kCharacteristicsField = 4 + 18;  // after "PE\0\0", in the COFF header
constexpr std::uint16_t kExecutableImage = 0x0002;
constexpr std::uint16_t kDll = 0x2000;

}  // namespace

platform::Message program_head_problem(std::string_view head, std::uint64_t size) {
    if (size == 0) return Text::program_empty;
    if (head.size() < kDosHeaderSize || head.substr(0, 2) != "MZ") return Text::program_no_mz;
    const std::uint32_t pe_offset = load_u32(head, kPeOffsetField);
    if (!fits(size, pe_offset, kCharacteristicsField + 2)) {
        return Text::program_pe_past_end;
    }
    if (!fits(head.size(), pe_offset, kCharacteristicsField + 2)) return {};
    if (head.substr(pe_offset, 4) != std::string_view("PE\0\0", 4)) {
        return Text::program_no_pe;
    }
    const std::uint16_t characteristics = load_u16(head, pe_offset + kCharacteristicsField);
    if ((characteristics & kDll) != 0) return Text::program_dll;
    if ((characteristics & kExecutableImage) == 0) return Text::program_not_executable;
    return {};
}

}  // namespace tessarwick::pe
