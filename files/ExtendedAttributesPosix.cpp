/*
 * Reads a file's extended attributes into a map, by path or by descriptor, and makes an open
 * file's attributes match such a map. Both ways of reading share readAll, which lists the names
 * and then fetches each value through readSized. The helpers tell their callers why they failed
 * through errno, so nothing may disturb it between a failed call and the check.
 */
#include "ExtendedAttributes.h"
#include "RetryOnInterrupt.h"

#include <cerrno>
#include <cstring>
#include <sys/xattr.h>

namespace tmb {

namespace {

// A list or a value may grow between asking its size and reading it.
constexpr int kMaxReadAttempts = 8;

// Reads what call gives, call(nullptr, 0) being its size.
template <class Call> std::optional<std::string> readSized(Call call) {
    for (int attempt = 0; attempt < kMaxReadAttempts; ++attempt) {
        // The size is asked anew on each attempt, because ERANGE from the second call means the
        // data outgrew the buffer just made.
        const ssize_t size = retryOnInterrupt([&] { return call(nullptr, 0); });
        if (size < 0) {
            return std::nullopt;
        }
        std::string bytes(static_cast<std::size_t>(size), '\0');
        const ssize_t got = retryOnInterrupt([&] { return call(bytes.data(), bytes.size()); });
        if (got >= 0) {
            // The data may also have shrunk since it was sized, so the spare zero bytes are cut
            // off.
            bytes.resize(static_cast<std::size_t>(got));
            return bytes;
        }
        if (errno != ERANGE) {
            return std::nullopt;
        }
    }
    // readAll looks at errno after a failure; ERANGE is neither of the codes it forgives, so
    // giving up here counts as an error.
    errno = ERANGE;
    return std::nullopt;
}

template <class List, class Get> std::optional<ExtendedAttributes> readAll(List list, Get get) {
    const auto names = readSized(list);
    if (!names) {
        // A file system without attributes has none to keep.
        return errno == ENOTSUP ? std::optional<ExtendedAttributes>(ExtendedAttributes{})
                                : std::nullopt;
    }
    ExtendedAttributes attributes;
    // The list holds names that each end in a zero byte, as in "user.a\0user.b\0", so a step of
    // the name's length plus one lands on the next; an empty list runs no step.
    for (const char* name = names->c_str(); name < names->c_str() + names->size();
         name += std::strlen(name) + 1) {
        auto value = readSized([&](char* data, std::size_t size) { return get(name, data, size); });
        // An attribute removed after the names were listed gives ENODATA and is left out; other
        // errors fail the whole read.
        if (value) {
            attributes.emplace(name, std::move(*value));
        } else if (errno != ENODATA) {
            return std::nullopt;
        }
    }
    return attributes;
}

} // namespace

std::optional<ExtendedAttributes> extendedAttributesAt(const std::filesystem::path& path) {
    return readAll(
        [&](char* data, std::size_t size) { return ::listxattr(path.c_str(), data, size); },
        [&](const char* name, char* data, std::size_t size) {
            return ::getxattr(path.c_str(), name, data, size);
        });
}

std::optional<ExtendedAttributes> extendedAttributesOf(int fd) {
    return readAll([&](char* data, std::size_t size) { return ::flistxattr(fd, data, size); },
                   [&](const char* name, char* data, std::size_t size) {
                       return ::fgetxattr(fd, name, data, size);
                   });
}

// Sets what is missing or different first, then removes what is not wanted. A failure part way
// leaves the changes made so far in place.
bool giveExtendedAttributes(int fd, const ExtendedAttributes& wanted) {
    const auto present = extendedAttributesOf(fd);
    if (!present) {
        return false;
    }
    // Named references, as clang before 16 lets no lambda capture a
    // structured binding.
    for (const auto& attribute : wanted) {
        const auto& name = attribute.first;
        const auto& value = attribute.second;
        const auto found = present->find(name);
        // A value that already matches is not set again, so a system that would refuse to set it
        // causes no failure.
        if (found != present->end() && found->second == value) {
            continue;
        }
        if (retryOnInterrupt([&] {
                return ::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0);
            }) != 0) {
            return false;
        }
    }
    // Such as an ACL the new file took from its folder's default ACL.
    for (const auto& attribute : *present) {
        const auto& name = attribute.first;
        if (!wanted.contains(name) &&
            retryOnInterrupt([&] { return ::fremovexattr(fd, name.c_str()); }) != 0) {
            return false;
        }
    }
    return true;
}

} // namespace tmb
