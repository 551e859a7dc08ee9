// The score server's address as --server takes it: a base URL such as
// "http://host:8080" or "https://example.org/drelk", the API below it.
#pragma once

#include <string>
#include <string_view>

// Whether url is http:// or https://, a host (a name, an IPv4 address or an
// [IPv6] one), an optional port from 1 to 65535 and an optional path, with
// no space, control character, user name, query or fragment.
bool IsScoreServerUrl(std::string_view url);

// The URL of the API's path ("/api/runs") below the base URL.
std::string ScoreApiUrl(std::string_view baseUrl, std::string_view apiPath);
