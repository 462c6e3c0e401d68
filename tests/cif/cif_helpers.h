// Reading CIF text or files through both readers into plain values, with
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

struct Read {
    int status = kUnwritten;
    int count = kUnwritten;
    int spaceGroup = kUnwritten;
    int choice = kUnwritten;
    double lengths[3] = {kUnwrittenCell, kUnwrittenCell, kUnwrittenCell};
    double angles[3] = {kUnwrittenCell, kUnwrittenCell, kUnwrittenCell};
    std::vector<LabelSlot> labels = std::vector<LabelSlot>(kAtomCapacity);
    std::vector<double> positions = std::vector<double>(3 * kAtomCapacity, kUnwrittenCell);
    SettingCheck check{kUnwritten, kUnwritten, kUnwritten, kUnwritten, kUnwritten};

    std::string label(int i) const { return std::string(labels[i].data()); }
    double x(int i) const { return positions[3 * i]; }
    double y(int i) const { return positions[3 * i + 1]; }
    double z(int i) const { return positions[3 * i + 2]; }
};

enum class Reader { kPlain, kWithSetting };

inline Read readPath(const std::string& path, Reader reader = Reader::kPlain) {
    Read r;
    for (LabelSlot& s : r.labels) {
        s.fill('#');
        s[kLabelTextBytes] = '\0';
    }
    if (reader == Reader::kPlain) {
        r.status = parserCIF(path.c_str(), &r.count, &r.spaceGroup, &r.choice, r.lengths, r.angles, r.labels.data(),
                             r.positions.data());
    } else {
        r.status = parserCIFWithSetting(path.c_str(), &r.count, &r.spaceGroup, &r.choice, r.lengths, r.angles,
                                        r.labels.data(), r.positions.data(), &r.check);
    }
    return r;
}

// A file of its own per call: the tests run as separate processes at once.
class TempFile {
public:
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

inline Read readText(std::string_view text, Reader reader = Reader::kPlain) {
    TempFile file(text);
    return readPath(file.path(), reader);
}

inline std::string fixture(const char* name) {
    return std::string(VANTOR_CIF_FIXTURES) + "/" + name;
}

}  // namespace vantor::cif_test
