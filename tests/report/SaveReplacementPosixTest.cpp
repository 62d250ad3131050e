// What a replacement keeps of the report it replaces, and where it is made.

#include "SaveReportTest.h"
#include "report/CodeReport.h"
#include "support/ReportText.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <system_error>
#include <unistd.h>

namespace tmb::test {
namespace {

constexpr const char* kAccessAcl = "system.posix_acl_access";

// An access ACL as the kernel keeps it: a version, then (tag, permissions,
// id) entries in the order of their tags.
std::string aclGivingNobodyReadAndWrite() {
    const struct {
        std::uint16_t tag;
        std::uint16_t permissions;
        std::uint32_t id;
    } entries[] = {{0x01, 6, 0xffffffff},  // owner: rw
                   {0x02, 6, 65534},       // the user nobody: rw
                   {0x04, 0, 0xffffffff},  // group: none
                   {0x10, 6, 0xffffffff},  // mask: rw
                   {0x20, 0, 0xffffffff}}; // others: none
    const std::uint32_t version = 2;
    std::string bytes(reinterpret_cast<const char*>(&version), sizeof(version));
    for (const auto& entry : entries) {
        bytes.append(reinterpret_cast<const char*>(&entry.tag), sizeof(entry.tag));
        bytes.append(reinterpret_cast<const char*>(&entry.permissions), sizeof(entry.permissions));
        bytes.append(reinterpret_cast<const char*>(&entry.id), sizeof(entry.id));
    }
    return bytes;
}

std::optional<std::string> attributeOf(const std::filesystem::path& path, const char* name) {
    char value[256];
    const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof(value));
    if (size < 0) {
        return std::nullopt;
    }
    return std::string(value, static_cast<std::size_t>(size));
}

mode_t permissionsOf(const std::filesystem::path& path) {
    struct stat status = {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0);
    return status.st_mode & 07777;
}

TEST_F(SaveReportTest, ReplacedReportKeepsItsAclAndExtendedAttributes) {
    const struct {
        const char* name;
        std::vector<std::pair<const char*, std::string>> attributes;
    } cases[] = {
        {"AclGivingAnotherUserAccess", {{kAccessAcl, aclGivingNobodyReadAndWrite()}}},
        {"UserAttribute", {{"user.note", "x"}}},
        {"AclAndUserAttributes",
         {{kAccessAcl, aclGivingNobodyReadAndWrite()}, {"user.note", "x"}, {"user.empty", ""}}},
        // Only a privileged program sees these, and then keeps them.
        {"TrustedAttribute", {{"trusted.note", "x"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto output = dir.write("game.txt", "old");
        ASSERT_EQ(::chmod(output.c_str(), 0600), 0);
        for (const auto& [name, value] : c.attributes) {
            if (::setxattr(output.c_str(), name, value.data(), value.size(), 0) != 0) {
                GTEST_SKIP() << "the test folder's file system does not keep " << name << ": "
                             << std::strerror(errno);
            }
        }
        // With an ACL, the group bits show its mask.
        const mode_t before = permissionsOf(output);
        auto view = viewFor(output);
        writeCodeReport(view);
        EXPECT_EQ(view.messages, std::vector<std::string>{});
        EXPECT_EQ(readBytes(output), expectedReport());
        EXPECT_EQ(permissionsOf(output), before);
        for (const auto& [name, value] : c.attributes) {
            EXPECT_EQ(attributeOf(output, name), value) << name;
        }
        EXPECT_EQ(dir.list(), (std::vector<std::string>{"game.cht", "game.txt"}));
    }
}

// A write removes a file's capabilities, whoever writes, so that changed
// contents never run with them: a replacement has none either, and keeps
// the attributes beside them.
TEST_F(SaveReportTest, ReplacedReportLosesItsFileCapabilitiesAsAPlainWriteDoes) {
    // Version 2 with the effective bit, CAP_NET_RAW (13) permitted.
    const std::uint32_t capability[] = {0x02000001, 1U << 13, 0, 0, 0};
    const std::string bytes(reinterpret_cast<const char*>(capability), sizeof(capability));
    for (const bool plain : {true, false}) {
        SCOPED_TRACE(plain ? "a plain write" : "a save");
        const auto output = dir.write("game.txt", "old");
        if (::setxattr(output.c_str(), "security.capability", bytes.data(), bytes.size(), 0) != 0 ||
            ::setxattr(output.c_str(), "user.note", "x", 1, 0) != 0) {
            GTEST_SKIP() << "the test folder's file system or user keeps no capabilities: "
                         << std::strerror(errno);
        }
        if (plain) {
            dir.write("game.txt", "new");
        } else {
            auto view = viewFor(output);
            writeCodeReport(view);
            EXPECT_EQ(view.messages, std::vector<std::string>{});
        }
        EXPECT_EQ(attributeOf(output, "security.capability"), std::nullopt);
        EXPECT_EQ(attributeOf(output, "user.note"), "x");
    }
}

// Nested folders up to a path of 4,090 characters: the report's path fits
// the system's limit, a temporary file's full path beside it would not.
TEST_F(SaveReportTest, ReportWithAPathNearTheSystemsLimitIsReplaced) {
    constexpr std::size_t kPathLength = 4090;
    auto folder = dir.path();
    // The name stays short, so that the old way's temporary path, which
    // keeps up to 64 of its characters, would be longer than the report's.
    while (kPathLength - folder.native().size() > 60) {
        folder /=
            std::string(std::min<std::size_t>(200, kPathLength - folder.native().size() - 41), 'f');
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    ASSERT_FALSE(error) << error.message();
    const std::string name(kPathLength - folder.native().size() - 1, 'r');
    const auto output = folder / name;
    ASSERT_EQ(output.native().size(), kPathLength);
    // Last, a report with a second name, written in place with a kept copy
    // named relative to the folder too.
    const struct {
        const char* name;
        bool linked;
    } cases[] = {{"a new report", false}, {"over an earlier report", false}, {"linked", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> names{name};
        if (c.linked) {
            std::filesystem::create_hard_link(output, folder / "l");
            names.insert(names.begin(), "l");
        }
        auto view = viewFor(output);
        writeCodeReport(view);
        EXPECT_EQ(view.messages, std::vector<std::string>{});
        EXPECT_EQ(readBytes(output), expectedReport());
        EXPECT_EQ(dir.list(folder.lexically_relative(dir.path())), names);
    }
}

} // namespace
} // namespace tmb::test
