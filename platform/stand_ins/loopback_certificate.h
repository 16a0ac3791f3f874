#pragma once

#include <filesystem>

namespace platform {

// Writes a fresh private key and a certificate for 127.0.0.1 signed by that key as PEM files:
// what a loopback server of this machine serves, and what a client that is told to trust the
// certificate file accepts (the address matches; nothing else vouches for it). Valid for a
// day; the key file is readable by its owner only. Throws std::runtime_error (or
// std::filesystem::filesystem_error) when the files cannot be made.
void WriteLoopbackCertificate(const std::filesystem::path& certificatePath, const std::filesystem::path& keyPath);

}  // namespace platform
