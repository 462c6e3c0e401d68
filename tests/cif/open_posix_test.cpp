// What the POSIX reader (src/cif/open_posix.cpp) opens as a file: a regular
// file or a link to one, nothing that could make a read wait or never end.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "cif/parser.h"
#include "cif_helpers.h"

namespace vantor::cif_test {
namespace {

// A FIFO without a writer, a device that never ends, a directory: refused at
// once, without a read that could block or run forever.
TEST(Reader, OnlyARegularFileIsRead) {
    const std::string fifo = testing::TempDir() + "vantor_fifo_" + std::to_string(getpid());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(readPath(fifo).failure, CifFailure::kNotRegularFile);
    std::remove(fifo.c_str());

    const std::string socketPath = testing::TempDir() + "vantor_sock_" + std::to_string(getpid());
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    if (sock >= 0 && bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        EXPECT_EQ(readPath(socketPath).failure, CifFailure::kCannotOpen) << "a socket does not open as a file";
        std::remove(socketPath.c_str());
    }
    if (sock >= 0) {
        close(sock);
    }
    for (const char* device : {"/dev/zero", "/dev/null", "/dev/urandom"}) {
        EXPECT_EQ(readPath(device).failure, CifFailure::kNotRegularFile) << device;
    }
    EXPECT_EQ(readPath(testing::TempDir()).failure, CifFailure::kNotRegularFile);

    TempFile target("data_x\nloop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
                    "A0 0.1 0.2 0.3\nA1 0.1 0.2 0.3\n");
    const std::string link = target.path() + ".link";
    ASSERT_EQ(symlink(target.path().c_str(), link.c_str()), 0);
    const Read linked = readPath(link);
    std::remove(link.c_str());
    EXPECT_TRUE(linked.ok()) << "a link to a regular file is that file";
    EXPECT_EQ(linked.structure.count, 2);
}

}  // namespace
}  // namespace vantor::cif_test
