#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace tmb {

// A file's extended attributes, name to value (POSIX only). The access ACL
// is one of them: "system.posix_acl_access".
using ExtendedAttributes = std::map<std::string, std::string>;

// Empty where the file system keeps none; nullopt where they cannot be read.
std::optional<ExtendedAttributes> extendedAttributesAt(const std::filesystem::path& path);
std::optional<ExtendedAttributes> extendedAttributesOf(int fd);

// Makes the attributes of the open file exactly wanted; false where the
// system refuses to set or remove one.
bool giveExtendedAttributes(int fd, const ExtendedAttributes& wanted);

} // namespace tmb
