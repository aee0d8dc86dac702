#pragma once
// Name resolution for TCP: the addresses of a host with their families.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class AddressFamily { Any, IPv4, IPv6 };

const char* familyName(AddressFamily family);  // "inet", "inet6", "any"

struct ResolvedAddress {
    AddressFamily family = AddressFamily::IPv4;
    std::string address;  // numeric text, e.g. "127.0.0.1" or "::1"
    uint16_t port = 0;
    // The socket address as the system gives it, for connect().
    std::array<unsigned char, 128> raw{};
    unsigned rawLength = 0;
};

// Addresses of host for TCP on port, in the resolver's order; empty when the
// name does not resolve (then *error, if given, says why). Blocks for as long
// as the system resolver takes.
std::vector<ResolvedAddress> resolveHost(const std::string& host, uint16_t port = 0,
                                         AddressFamily family = AddressFamily::Any,
                                         std::string* error = nullptr);

// True when any address is IPv6: the session then opens an IPv6 socket.
bool hasIPv6(const std::vector<ResolvedAddress>& addresses);

}  // namespace engine
