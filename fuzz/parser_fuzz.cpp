// libFuzzer target for the CIF reader: parserCIF and parserCIFWithSetting on
// arbitrary bytes written to a file of their own (the reader takes a path),
// with the invariants that every successful read must keep; and the triplet
// and number conversions on the raw input.
//
// Reentrant: every input gets its own mkstemp file (on /dev/shm when there
// is one), removed before returning, and all buffers are local.
//   build and run: tools/fuzz.sh SECONDS
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>

#include "cif/number.h"
#include "cif/parser.h"
#include "catalogue/settings.h"
#include "cif/setting.h"
#include "cif/symop.h"

namespace {

using namespace vantor;

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

bool writeTemp(const std::uint8_t* data, std::size_t size, char* path, std::size_t room) {
    const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
    std::snprintf(path, room, "%s/vantor_fuzz_XXXXXX", dir);
    const int fd = mkstemp(path);
    if (fd < 0) {
        return false;
    }
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = write(fd, data + done, size - done);
        if (n <= 0) {
            close(fd);
            unlink(path);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    close(fd);
    return true;
}

struct Buffers {
    int count = -9, spaceGroup = -9, choice = -9;
    double lengths[3] = {-7, -7, -7}, angles[3] = {-7, -7, -7};
    LabelSlot labels[kAtomCapacity];
    double positions[3 * kAtomCapacity];

    Buffers() {
        for (LabelSlot& s : labels) s.fill('#');  // no NUL: a slot the reader fills must get one
        std::fill(std::begin(positions), std::end(positions), -7.0);
    }
};

void checkLabels(const Buffers& b) {
    for (int i = 0; i < b.count; ++i) {
        check(std::memchr(b.labels[i].data(), '\0', kLabelSlotBytes) != nullptr, "label slot NUL-terminated");
    }
}

void fuzzReaders(const std::uint8_t* data, std::size_t size) {
    char path[512];
    if (!writeTemp(data, size, path, sizeof path)) {
        return;
    }
    Buffers plain;  // 33 kB each, in this frame like the JNI layer's
    Buffers checked;
    const int s1 = parserCIF(path, &plain.count, &plain.spaceGroup, &plain.choice, plain.lengths, plain.angles,
                             plain.labels, plain.positions);
    SettingCheck c{-9, -9, -9, -9, -9};
    const int s2 = parserCIFWithSetting(path, &checked.count, &checked.spaceGroup, &checked.choice, checked.lengths,
                                        checked.angles, checked.labels, checked.positions, &c);
    unlink(path);

    check(s1 == 0 || s1 == 1, "status 0 or 1");
    check(s1 == s2, "both readers fail alike");
    if (s1 != 0) {
        check(plain.count == -9 && plain.spaceGroup == -9 && plain.choice == -9, "nothing stored on failure");
        check(c.listState == -9, "no check written on failure");
        return;
    }
    check(plain.count >= 0 && plain.count <= kAtomCapacity, "count within capacity");
    check(plain.choice != 0, "plain setting never 0");
    check(checked.count == plain.count, "same atoms");
    checkLabels(plain);
    for (int i = 0; i < plain.count; ++i) {
        check(std::strcmp(plain.labels[i].data(), checked.labels[i].data()) == 0, "same labels");
        for (int a = 0; a < 3; ++a) {
            const double p = plain.positions[3 * i + a];
            const double q = checked.positions[3 * i + a];
            check(p == q || (std::isnan(p) && std::isnan(q)), "same positions");
        }
    }
    check(c.statedSpaceGroup == plain.spaceGroup && c.statedChoice == plain.choice, "stated values as plain");
    check(c.listState >= kOpListAbsent && c.listState <= kOpListTooLong, "list state");
    check(c.operations >= 0 && c.operations <= kMaxFileOperations, "operation count");
    if (c.matched == 1) {
        check(c.listState == kOpListUsable, "a match needs a usable list");
        check(settingIndex(checked.spaceGroup, checked.choice) >= 0, "a match is a catalogue setting");
    } else if (c.listState != kOpListUsable) {
        check(checked.spaceGroup == plain.spaceGroup && checked.choice == plain.choice, "no list: as plain");
    } else {
        check(checked.choice == 0, "no match: setting 0");
    }
}

void fuzzConversions(const std::uint8_t* data, std::size_t size) {
    const std::size_t n = size < 256 ? size : 256;
    char text[257];
    std::memcpy(text, data, n);
    text[n] = '\0';

    SymOp op{};
    if (parseTriplet(std::string_view(text, std::strlen(text)), &op)) {
        for (int e = 0; e < 9; ++e) check(op.rotation[e] >= -1 && op.rotation[e] <= 1, "matrix entries");
        for (int a = 0; a < 3; ++a) check(op.translation[a] >= 0 && op.translation[a] < 12, "twelfths");
        const SymOp back = operationOfKey(operationKey(op));
        check(back.rotation == op.rotation && back.translation == op.translation, "key round trip");
    }

    // Same as strtod in the classic locale, but for the hexadecimal forms it does not read.
    const double real = cifReal(text);
    if (std::strpbrk(text, "xX") == nullptr) {
        const double expected = std::strtod(text, nullptr);
        check(real == expected || (std::isnan(real) && std::isnan(expected)), "cifReal agrees with strtod");
    }
    const long wide = std::strtol(text, nullptr, 10);
    const int value = cifInt(text);
    check(wide > INT_MAX ? value == INT_MAX : wide < INT_MIN ? value == INT_MIN : value == wide, "cifInt clamps");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzReaders(data, size);
    fuzzConversions(data, size);
    return 0;
}
