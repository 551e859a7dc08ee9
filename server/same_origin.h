// Whether a request that writes comes from a page of this server: browsers
// send the page's origin with every write, and the server takes writes only
// from its own pages (or from programs, which send no origin).
#pragma once

#include <string_view>

// True when origin (the Origin header, "" when absent) is absent or names the
// same host and port as host (the Host header).
bool IsSameOriginWrite(std::string_view origin, std::string_view host);
