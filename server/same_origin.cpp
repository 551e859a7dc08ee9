// Whether a request that writes comes from a page of this server.
#include "server/same_origin.h"

bool IsSameOriginWrite(std::string_view origin, std::string_view host)
{
    if (origin.empty()) {
        return true;
    }
    // "http://host:port" or "https://host:port"; anything else ("null" from a
    // sandboxed frame or a file) is some other origin.
    for (std::string_view scheme : {"http://", "https://"}) {
        if (origin.starts_with(scheme)) {
            return !host.empty() && origin.substr(scheme.size()) == host;
        }
    }
    return false;
}
