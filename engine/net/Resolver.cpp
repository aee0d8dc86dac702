/*
 * Turns a host name into a list of TCP addresses through getaddrinfo. resolveHost() copies each
 * usable result into a ResolvedAddress of its own, so the system's list can be freed before
 * returning. familyName() and hasIPv6() help callers report and choose a family.
 */
#include "engine/net/Resolver.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>

namespace engine {

const char* familyName(AddressFamily family) {
    switch (family) {
        case AddressFamily::IPv4:
            return "inet";
        case AddressFamily::IPv6:
            return "inet6";
        case AddressFamily::Any:
            break;
    }
    return "any";
}

std::vector<ResolvedAddress> resolveHost(const std::string& host, uint16_t port, AddressFamily family,
                                         std::string* error) {
    std::vector<ResolvedAddress> out;
    if (host.empty()) {
        if (error) *error = "empty host name";
        return out;
    }
    addrinfo hints{};
    hints.ai_family = family == AddressFamily::IPv4   ? AF_INET
                      : family == AddressFamily::IPv6 ? AF_INET6
                                                      : AF_UNSPEC;
    // Without a socket type the resolver may list the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* list = nullptr;
    // Passing the port as the service makes the resolver write it into each socket address, so raw
    // is ready for connect().
    std::string service = std::to_string(port);
    int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &list);
    // On failure there is no list to free.
    if (rc != 0) {
        if (error) *error = ::gai_strerror(rc);
        return out;
    }
    for (addrinfo* ai = list; ai; ai = ai->ai_next) {
        // The size test keeps the memcpy below inside raw, which holds 128 bytes.
        if ((ai->ai_family != AF_INET && ai->ai_family != AF_INET6) ||
            ai->ai_addrlen > sizeof(ResolvedAddress::raw)) {
            continue;
        }
        ResolvedAddress a;
        a.family = ai->ai_family == AF_INET6 ? AddressFamily::IPv6 : AddressFamily::IPv4;
        a.port = port;
        std::memcpy(a.raw.data(), ai->ai_addr, ai->ai_addrlen);
        a.rawLength = static_cast<unsigned>(ai->ai_addrlen);
        char text[INET6_ADDRSTRLEN] = {};
        const void* where =
            ai->ai_family == AF_INET6
                ? static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(ai->ai_addr)->sin6_addr)
                : static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(ai->ai_addr)->sin_addr);
        // If the conversion fails, the entry is still kept, with an empty address text.
        if (::inet_ntop(ai->ai_family, where, text, sizeof text)) a.address = text;
        out.push_back(std::move(a));
    }
    ::freeaddrinfo(list);
    // The lookup succeeded but the loop kept nothing.
    if (out.empty() && error) *error = "no TCP address";
    return out;
}

bool hasIPv6(const std::vector<ResolvedAddress>& addresses) {
    return std::any_of(addresses.begin(), addresses.end(),
                       [](const ResolvedAddress& a) { return a.family == AddressFamily::IPv6; });
}

}  // namespace engine
