// The score server's address.
#include "app/score_server_url.h"

#include <charconv>
#include <cstdint>

namespace {

// Decides from the text alone whether a URL can be the score server's base, and joins such a base
// with an API path. The check refuses unwanted characters first, then takes off the scheme, cuts
// at the first slash and tests host and port apart.
bool IsHostCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool IsHost(std::string_view host)
{
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        return host.substr(1, host.size() - 2).find_first_not_of("0123456789abcdefABCDEF:.") == std::string_view::npos;
    }
    if (host.empty() || host.front() == '.' || host.front() == '-') {
        return false;
    }
    for (char c : host) {
        if (!IsHostCharacter(c)) {
            return false;
        }
    }
    return true;
}

bool IsPort(std::string_view digits)
{
    uint32_t port = 0;
    // from_chars stops at the first non-digit, so the end test refuses "80x"; "70000" parses but
    // fails the range.
    const auto [end, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    return problem == std::errc() && end == digits.data() + digits.size() && port >= 1 && port <= 65535;
}

}  // namespace

bool IsScoreServerUrl(std::string_view url)
{
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte >= 0x7f || c == '?' || c == '#' || c == '@' || c == '\\') {
            return false;
        }
    }
    std::string_view rest;
    if (url.starts_with("http://")) {
        rest = url.substr(7);
    } else if (url.starts_with("https://")) {
        rest = url.substr(8);
    } else {
        return false;
    }
    const std::string_view authority = rest.substr(0, rest.find('/'));
    // The port follows the last colon outside an IPv6 address's brackets.
    const size_t colon = authority.rfind(':');
    // "[::1]:8080" splits into "[::1]" and "8080"; in a bare "[::1]" a bracket follows the last
    // colon, so all of it is host.
    if (colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
        return IsHost(authority.substr(0, colon)) && IsPort(authority.substr(colon + 1));
    }
    return IsHost(authority);
}

std::string ScoreApiUrl(std::string_view baseUrl, std::string_view apiPath)
{
    // Drops all trailing slashes, since apiPath brings its own leading one.
    while (baseUrl.ends_with('/')) {
        baseUrl.remove_suffix(1);
    }
    return std::string(baseUrl) + std::string(apiPath);
}
