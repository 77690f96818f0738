/*
 * Turns the bytes of a relocatable ELF object into code that can run in this process. A Loader
 * checks the headers, copies the allocated sections into one anonymous mapping, patches the
 * relocations, sets the page protections and finds main. The steps share the Loader's fields and
 * must run in that order, since each one uses what the earlier ones filled in. When a step fails
 * the result is empty and the destructor unmaps the region; on success the mapping stays, because
 * the returned pointers lead into it.
 */
#include "driver/object_loader.h"

#include <elf.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <limits>
#include <string>

namespace {

// mprotect works on whole pages, so room boundaries must be multiples of the page size, which is
// 4096 bytes on x86-64.
constexpr uint64_t kPage = 4096;

// Rounds up to a multiple: 5000 with alignment 4096 gives 9095 / 4096 = 2, so 8192. ELF uses 0 and
// 1 for "no constraint"; returning early for them also avoids dividing by zero.
uint64_t alignUp(uint64_t value, uint64_t alignment) {
    return alignment <= 1 ? value : (value + alignment - 1) / alignment * alignment;
}

// Where each allocated section goes: code, read-only data and writable data
// each start on a page of their own, so that each gets its own protection.
enum class Room { Code, ReadOnly, Writable };

// The executable flag is tested first, so a section that is both executable and writable lands in
// the code room and loses write access in protect().
Room roomOf(const Elf64_Shdr& section) {
    if (section.sh_flags & SHF_EXECINSTR) return Room::Code;
    return (section.sh_flags & SHF_WRITE) ? Room::Writable : Room::ReadOnly;
}

class Loader {
public:
    Loader(std::string_view object, SymbolResolver resolve) : bytes(object), resolve(resolve) {}
    ~Loader() {
        if (region && !kept) ::munmap(region, regionSize);
    }

    std::optional<LoadedProgram> load() {
        // Short-circuiting keeps the order and stops at the first failure. Relocation writes into
        // code and read-only sections, so it has to finish before protect() takes write access
        // away.
        if (!readHeaders() || !place() || !relocateAll() || !protect()) return std::nullopt;
        LoadedProgram program;
        program.main = findMain();
        if (!program.main) return std::nullopt;
        for (std::size_t i = 0; i < sections.size(); ++i) {
            if (!allocated(i)) continue;
            if (roomOf(sections[i]) == Room::Writable && sections[i].sh_size > 0)
                program.writable.emplace_back(address[i], address[i] + sections[i].sh_size);
            // This can be handed out as a zero-terminated table because place() reserved four
            // extra bytes behind it.
            if (sectionName(i) == ".eh_frame" && sections[i].sh_size > 0) program.unwindTables = address[i];
        }
        // From here the destructor leaves the region mapped. Setting this any earlier would leak
        // the mapping when main is not found.
        kept = true;
        return program;
    }

private:
    std::string_view bytes;
    SymbolResolver resolve;
    const Elf64_Shdr* sectionTable = nullptr;
    // A copy, because the object's bytes carry no alignment promise. symbolTable points into this
    // vector, so it must not be resized once readHeaders() has filled it.
    std::vector<Elf64_Shdr> sections;
    std::vector<uint8_t*> address;  // of each allocated section, null for others
    const Elf64_Shdr* symbolTable = nullptr;
    std::vector<uint64_t> resolved;  // external symbols, by index; 0 until looked up
    uint8_t* region = nullptr;
    uint64_t regionSize = 0;
    // Offsets from the start of region, indexed by the numeric value of Room.
    uint64_t roomStart[3] = {};
    uint64_t roomEnd[3] = {};
    bool kept = false;

    // Subtracting instead of adding keeps huge values from wrapping around. With 100 bytes, offset
    // 90 and size 20, the test is 20 <= 10, which fails.
    bool within(uint64_t offset, uint64_t size) const { return offset <= bytes.size() && size <= bytes.size() - offset; }
    bool allocated(std::size_t i) const { return address[i] != nullptr; }

    // Gives an empty view when the offset lies outside the table or no zero byte ends the string.
    // The table's own range must have been checked by readHeaders() first.
    std::string_view stringAt(const Elf64_Shdr& table, uint64_t offset) const {
        if (offset >= table.sh_size) return {};
        std::string_view all = bytes.substr(table.sh_offset, table.sh_size).substr(offset);
        std::size_t end = all.find('\0');
        return end == std::string_view::npos ? std::string_view() : all.substr(0, end);
    }

    std::string_view sectionName(std::size_t i) const { return stringAt(sections[names], sections[i].sh_name); }
    std::size_t names = 0;

    // Checks the string, symbol and relocation tables against the object's size here, so that
    // stringAt(), symbolValue() and relocate() can read them without testing the file range again.
    bool readHeaders() {
        Elf64_Ehdr header;
        if (bytes.size() < sizeof header) return false;
        std::memcpy(&header, bytes.data(), sizeof header);
        if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
            header.e_ident[EI_DATA] != ELFDATA2LSB || header.e_type != ET_REL || header.e_machine != EM_X86_64 ||
            header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shnum == 0 || header.e_shstrndx >= header.e_shnum ||
            !within(header.e_shoff, uint64_t{header.e_shnum} * sizeof(Elf64_Shdr)))
            return false;
        sections.resize(header.e_shnum);
        std::memcpy(sections.data(), bytes.data() + header.e_shoff, sections.size() * sizeof(Elf64_Shdr));
        names = header.e_shstrndx;
        for (const Elf64_Shdr& section : sections) {
            // A SHT_NOBITS section occupies no bytes in the file, so its size says nothing about
            // the object's length.
            if (section.sh_type != SHT_NOBITS && section.sh_type != SHT_NULL && !within(section.sh_offset, section.sh_size))
                return false;
            // What the engine's objects never hold: thread-local data, start-up
            // tables, groups and relocations without addends.
            if ((section.sh_flags & SHF_TLS) || section.sh_type == SHT_INIT_ARRAY || section.sh_type == SHT_FINI_ARRAY ||
                section.sh_type == SHT_PREINIT_ARRAY || section.sh_type == SHT_GROUP || section.sh_type == SHT_REL)
                return false;
            if (section.sh_type == SHT_SYMTAB) {
                // A second symbol table is declined because symbol indices are looked up in a
                // single one. The sh_link check makes the indexing of sections by it below valid.
                if (symbolTable || section.sh_entsize != sizeof(Elf64_Sym) || section.sh_link >= sections.size())
                    return false;
                symbolTable = &section;
            }
        }
        if (sections[names].sh_type != SHT_STRTAB || !symbolTable || sections[symbolTable->sh_link].sh_type != SHT_STRTAB)
            return false;
        resolved.assign(symbolTable->sh_size / sizeof(Elf64_Sym), 0);
        return true;
    }

    // Works in two passes: offsets first, because the total size must be known before mapping,
    // then addresses and contents. With 100 bytes of code, 40 read-only and 16 writable, the rooms
    // start at 0, 4096 and 8192, and the region takes 12288 bytes.
    bool place() {
        address.assign(sections.size(), nullptr);
        std::vector<uint64_t> offsets(sections.size(), 0);
        uint64_t end = 0;
        for (Room room : {Room::Code, Room::ReadOnly, Room::Writable}) {
            const int r = static_cast<int>(room);
            roomStart[r] = end = alignUp(end, kPage);
            for (std::size_t i = 0; i < sections.size(); ++i) {
                const Elf64_Shdr& section = sections[i];
                if (!(section.sh_flags & SHF_ALLOC) || roomOf(section) != room) continue;
                // mmap promises only page alignment for the base, so a stricter section alignment
                // could not be honoured. The 4 GiB cap keeps the running sum far from overflow, as
                // the section count is a 16-bit number.
                if (section.sh_addralign > kPage || section.sh_size > (uint64_t{1} << 32)) return false;
                offsets[i] = end = alignUp(end, section.sh_addralign);
                // The unwinder reads tables up to a zero length, which the
                // object leaves to the linker.
                end += section.sh_size + (sectionName(i) == ".eh_frame" ? 4 : 0);
            }
            roomEnd[r] = end;
        }
        regionSize = alignUp(end, kPage);
        if (regionSize == 0) return false;
        // Anonymous memory starts zeroed, so SHT_NOBITS sections and the unwind terminator need no
        // writing. All of it is writable until protect() runs.
        void* mapped = ::mmap(nullptr, regionSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) return false;
        region = static_cast<uint8_t*>(mapped);
        for (std::size_t i = 0; i < sections.size(); ++i) {
            if (!(sections[i].sh_flags & SHF_ALLOC)) continue;
            // Empty sections get an address too, so symbols defined in them still resolve.
            address[i] = region + offsets[i];
            if (sections[i].sh_type != SHT_NOBITS)
                std::memcpy(address[i], bytes.data() + sections[i].sh_offset, sections[i].sh_size);
        }
        return true;
    }

    // Finds the run-time address of a symbol, or returns false when it has none, which makes the
    // whole object declined. Undefined symbols go to the resolver, absolute ones keep their value,
    // and the others are offsets into a placed section.
    bool symbolValue(uint32_t index, uint64_t& value) {
        if (index >= resolved.size()) return false;
        Elf64_Sym symbol;
        std::memcpy(&symbol, bytes.data() + symbolTable->sh_offset + index * sizeof symbol, sizeof symbol);
        if (symbol.st_shndx == SHN_UNDEF) {
            // Zero doubles as "not looked up", so a name that was found is resolved once however
            // many relocations use it.
            if (resolved[index] == 0) {
                std::string name(stringAt(sections[symbolTable->sh_link], symbol.st_name));
                if (name.empty()) return false;
                resolved[index] = reinterpret_cast<uint64_t>(resolve(name.c_str()));
            }
            value = resolved[index];
            return value != 0;
        }
        if (symbol.st_shndx == SHN_ABS) {
            value = symbol.st_value;
            return true;
        }
        if (symbol.st_shndx >= sections.size() || !allocated(symbol.st_shndx)) return false;
        value = reinterpret_cast<uint64_t>(address[symbol.st_shndx]) + symbol.st_value;
        return true;
    }

    // Patches one section. Each entry carries its own addend, so the bytes at the target are
    // overwritten, not added to.
    bool relocate(const Elf64_Shdr& table) {
        if (table.sh_info >= sections.size() || !allocated(table.sh_info)) return true;  // debug information
        // Symbol indices mean something only in the table they were written for, so the link must
        // lead to the one that symbolValue() reads.
        if (table.sh_link != static_cast<uint32_t>(symbolTable - sections.data()) || table.sh_entsize != sizeof(Elf64_Rela))
            return false;
        const Elf64_Shdr& target = sections[table.sh_info];
        for (uint64_t at = 0; at + sizeof(Elf64_Rela) <= table.sh_size; at += sizeof(Elf64_Rela)) {
            Elf64_Rela entry;
            std::memcpy(&entry, bytes.data() + table.sh_offset + at, sizeof entry);
            const uint32_t type = ELF64_R_TYPE(entry.r_info);
            if (type == R_X86_64_NONE) continue;
            uint64_t symbol = 0;
            if (!symbolValue(ELF64_R_SYM(entry.r_info), symbol)) return false;
            // Unknown types count as 4 bytes here; the switch declines them before anything is
            // written.
            const uint64_t width = (type == R_X86_64_64 || type == R_X86_64_PC64) ? 8 : 4;
            // For a 16-byte section, an 8-byte value at offset 12 is declined, since 8 > 16 - 12.
            if (entry.r_offset > target.sh_size || width > target.sh_size - entry.r_offset) return false;
            uint8_t* place = address[table.sh_info] + entry.r_offset;
            // Unsigned arithmetic wraps, so a negative addend subtracts as intended.
            const uint64_t value = symbol + entry.r_addend;
            // With symbol 0x5000, addend -4 and place 0x1010, this is 0x4ffc - 0x1010 = 0x3fec. A
            // call adds it to the next instruction's address, 0x1014, and reaches 0x5000.
            const uint64_t relative = value - reinterpret_cast<uint64_t>(place);
            switch (type) {
                case R_X86_64_64: std::memcpy(place, &value, 8); break;
                case R_X86_64_PC64: std::memcpy(place, &relative, 8); break;
                case R_X86_64_PC32:
                // No linkage table is built, so the call goes straight to its target; one farther
                // away than a signed 32-bit distance gets the object declined.
                case R_X86_64_PLT32:
                    if (!putInt32(place, static_cast<int64_t>(relative))) return false;
                    break;
                // The processor sign-extends this form and zero-extends R_X86_64_32, hence the
                // different range checks: 0xffffffff80000000 fits here but not there.
                case R_X86_64_32S:
                    if (!putInt32(place, static_cast<int64_t>(value))) return false;
                    break;
                case R_X86_64_32: {
                    if (value > std::numeric_limits<uint32_t>::max()) return false;
                    const uint32_t narrow = static_cast<uint32_t>(value);
                    std::memcpy(place, &narrow, 4);
                    break;
                }
                default: return false;
            }
        }
        return true;
    }

    static bool putInt32(uint8_t* place, int64_t value) {
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return false;
        const int32_t narrow = static_cast<int32_t>(value);
        std::memcpy(place, &narrow, 4);
        return true;
    }

    // Needs every section placed beforehand, since an entry may refer to a section that comes
    // later in the table.
    bool relocateAll() {
        for (const Elf64_Shdr& section : sections)
            if (section.sh_type == SHT_RELA && !relocate(section)) return false;
        return true;
    }

    // The writable room is left out because it keeps the read and write access it was mapped with.
    bool protect() {
        const int code = static_cast<int>(Room::Code), readOnly = static_cast<int>(Room::ReadOnly);
        auto setRoom = [&](int room, int protection) {
            // Rounding up covers the room's last partial page without touching the next room,
            // which starts on that boundary. An empty room gives 0 and is skipped.
            const uint64_t size = alignUp(roomEnd[room], kPage) - roomStart[room];
            return size == 0 || ::mprotect(region + roomStart[room], size, protection) == 0;
        };
        return setRoom(code, PROT_READ | PROT_EXEC) && setRoom(readOnly, PROT_READ);
    }

    // Takes the first defined function named main whose section is in the code room; an undefined
    // reference to that name does not count.
    int (*findMain() const)(int, char**) {
        for (uint64_t at = 0; at + sizeof(Elf64_Sym) <= symbolTable->sh_size; at += sizeof(Elf64_Sym)) {
            Elf64_Sym symbol;
            std::memcpy(&symbol, bytes.data() + symbolTable->sh_offset + at, sizeof symbol);
            if (ELF64_ST_TYPE(symbol.st_info) != STT_FUNC || symbol.st_shndx == SHN_UNDEF ||
                symbol.st_shndx >= sections.size() || !allocated(symbol.st_shndx) ||
                roomOf(sections[symbol.st_shndx]) != Room::Code)
                continue;
            if (stringAt(sections[symbolTable->sh_link], symbol.st_name) == "main")
                return reinterpret_cast<int (*)(int, char**)>(address[symbol.st_shndx] + symbol.st_value);
        }
        return nullptr;
    }
};

}  // namespace

std::optional<LoadedProgram> loadProgramObject(std::string_view object, SymbolResolver resolve) {
    Loader loader(object, resolve);
    return loader.load();
}
