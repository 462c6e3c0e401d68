// Reading CIF text or files through the reader into plain values, with
// sentinels in every out-parameter so that "not written" can be told.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "cif/parser.h"

namespace vantor::cif_test {

inline constexpr int kUnwritten = -9;
inline constexpr double kUnwrittenCell = -7.0;

// What one read gave: the structure (readCifPath), and what the documented
// interface parserCIF wrote for the same file.
struct Read {
    CifFailure failure = CifFailure::kNone;
    CifStructure structure{};
    std::vector<LabelSlot> labels = std::vector<LabelSlot>(kAtomCapacity);
    std::vector<double> positions = std::vector<double>(3 * kAtomCapacity, kUnwrittenCell);

    // parserCIF
    int status = kUnwritten;
    int count = kUnwritten;
    int spaceGroup = kUnwritten;
    int choice = kUnwritten;
    double lengths[3] = {kUnwrittenCell, kUnwrittenCell, kUnwrittenCell};
    double angles[3] = {kUnwrittenCell, kUnwrittenCell, kUnwrittenCell};

    bool ok() const { return failure == CifFailure::kNone; }
    std::string label(int i) const { return std::string(labels[i].data()); }
    double x(int i) const { return positions[3 * i]; }
    double y(int i) const { return positions[3 * i + 1]; }
    double z(int i) const { return positions[3 * i + 2]; }
    const StatedSymmetry& stated() const { return structure.stated; }
};

inline void fillSentinels(std::vector<LabelSlot>& labels) {
    for (LabelSlot& s : labels) {
        s.fill('#');
        s[kLabelTextBytes] = '\0';
    }
}

// Reads the path twice: readCifPath, then parserCIF into fresh buffers; the
// two must agree on the atoms.
inline Read readPath(const std::string& path) {
    Read r;
    fillSentinels(r.labels);
    r.failure = readCifPath(path.c_str(), &r.structure, r.labels.data(), r.positions.data());

    std::vector<LabelSlot> labels(kAtomCapacity);
    std::vector<double> positions(3 * kAtomCapacity, kUnwrittenCell);
    fillSentinels(labels);
    r.status = parserCIF(path.c_str(), &r.count, &r.spaceGroup, &r.choice, r.lengths, r.angles, labels.data(),
                         positions.data());
    EXPECT_EQ(r.status, r.ok() ? 0 : 1) << path;
    if (r.ok() && r.status == 0) {
        EXPECT_EQ(r.count, r.structure.count) << path;
        for (int i = 0; i < r.count && i < kAtomCapacity; ++i) {
            EXPECT_EQ(std::string(labels[i].data()), r.label(i)) << path << " atom " << i;
            for (int a = 0; a < 3; ++a) {
                EXPECT_EQ(positions[3 * i + a], r.positions[3 * i + a]) << path << " atom " << i;
            }
        }
    }
    return r;
}

// A file of its own per call: the tests run as separate processes at once.
class TempFile {
public:
    // mkstemp, which mingw-w64 has too (opening in binary mode).
    explicit TempFile(std::string_view content) {
        std::string pattern = testing::TempDir() + "vantor_cif_XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        const int fd = mkstemp(name.data());
        if (fd < 0) {
            ADD_FAILURE() << "mkstemp failed for " << pattern;
            return;
        }
        path_ = name.data();
        std::size_t done = 0;
        while (done < content.size()) {
            const ssize_t n = write(fd, content.data() + done, content.size() - done);
            if (n <= 0) {
                ADD_FAILURE() << "write failed for " << path_;
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        close(fd);
    }
    ~TempFile() {
        if (!path_.empty()) {
            std::remove(path_.c_str());
        }
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

inline Read readText(std::string_view text) {
    TempFile file(text);
    return readPath(file.path());
}

// 1 when the block's operation list decided the setting.
inline int matched(const CifStructure& s) {
    return s.source == SettingSource::kOperations ? 1 : 0;
}

inline std::string fixture(const char* name) {
    return std::string(VANTOR_CIF_FIXTURES) + "/" + name;
}

}  // namespace vantor::cif_test
