// drelk-server's command line.
#include "server/server_options.h"

#include <charconv>

namespace {

// Fills a ServerOptions by looking each argument up in three tables: flags, whole numbers with a
// range, and texts. The tables hold pointers to members, so one loop per table can write whichever
// field an entry names. Fields that no argument names keep their defaults, and a repeated option
// overwrites the earlier value. Parsing stops at the first bad argument, with the fields before it
// already written.
bool ReadNumber(std::string_view text, int32_t low, int32_t high, int32_t& value)
{
    int32_t parsed = 0;
    auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (status != std::errc() || end != text.data() + text.size() || parsed < low || parsed > high) {
        return false;
    }
    value = parsed;
    return true;
}

// Both bounds are inclusive and are also quoted in the error text, so changing a range here
// changes the message with it.
struct NumberOption {
    std::string_view name;
    int32_t low;
    int32_t high;
    int32_t ServerOptions::*field;
};

// A new numeric option needs a row here and a field in ServerOptions; ServerUsage is written by
// hand and has to be kept in step.
const NumberOption NUMBER_OPTIONS[] = {
    {"--port", 0, 65535, &ServerOptions::port},
    {"--workers", 0, 256, &ServerOptions::workers},
    {"--max-frames", 1, 10000000, &ServerOptions::maxFrames},
    {"--replay-limit", 1, 600000, &ServerOptions::replayLimitMs},
    {"--rate-limit", 0, 1000000, &ServerOptions::submissionsPerMinute},
};

struct TextOption {
    std::string_view name;
    std::string ServerOptions::*field;
};

const TextOption TEXT_OPTIONS[] = {
    {"--host", &ServerOptions::host},
    {"--data", &ServerOptions::dataFolder},
    {"--postgres", &ServerOptions::postgres},
    {"--page", &ServerOptions::pageFolder},
};

struct FlagOption {
    std::string_view name;
    bool ServerOptions::*field;
};

const FlagOption FLAG_OPTIONS[] = {
    {"--behind-proxy", &ServerOptions::behindProxy},
    {"--verify-worker", &ServerOptions::verifyWorker},
    {"--help", &ServerOptions::help},
    {"--version", &ServerOptions::version},
};

}  // namespace

bool ParseServerOptions(const std::vector<std::string_view>& args, ServerOptions& options,
                        std::string& error)
{
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        bool known = false;
        for (const FlagOption& flag : FLAG_OPTIONS) {
            if (arg == flag.name) {
                options.*flag.field = true;
                known = true;
            }
        }
        // A flag takes no value, so the next argument is read as an option again.
        if (known) {
            continue;
        }
        // Taken before i moves, because the number and text branches step i onto the value.
        bool hasValue = i + 1 < args.size();
        for (const NumberOption& number : NUMBER_OPTIONS) {
            if (arg == number.name) {
                // The order matters: hasValue is tested before args[++i] is read, so an option at
                // the end of the list does not index past it. For "--port 80x" from_chars stops at
                // the x, ReadNumber returns false and the port stays as it was.
                if (!hasValue || !ReadNumber(args[++i], number.low, number.high, options.*number.field)) {
                    error = std::string(arg) + " needs a whole number from " +
                            std::to_string(number.low) + " to " + std::to_string(number.high);
                    return false;
                }
                known = true;
            }
        }
        for (const TextOption& text : TEXT_OPTIONS) {
            if (arg == text.name) {
                // An empty value is refused too, so --page "" is an error and not a way to switch
                // the page off.
                if (!hasValue || args[i + 1].empty()) {
                    error = std::string(arg) + " needs a value";
                    return false;
                }
                options.*text.field = std::string(args[++i]);
                known = true;
            }
        }
        if (!known) {
            error = "unknown argument '" + std::string(arg) + "'";
            return false;
        }
    }
    return true;
}

std::string_view ServerUsage()
{
    return "usage: drelk-server [options]\n"
           "  --host ADDR          address to listen on (127.0.0.1)\n"
           "  --port N             port to listen on (8080; 0: any free port)\n"
           "  --data DIR           the SQLite store's folder (drelk-data)\n"
           "  --postgres CONNINFO  keep the table in PostgreSQL instead (a libpq connection string)\n"
           "  --page DIR           serve the game's page from DIR at /\n"
           "  --workers N          verifying processes (one per core)\n"
           "  --max-frames N       the longest run replayed, in frames (108000: an hour)\n"
           "  --replay-limit MS    the longest one replay may take (5000)\n"
           "  --rate-limit N       submissions a minute from one address (12; 0: no limit)\n"
           "  --behind-proxy       count clients by the proxy's X-Forwarded-For\n"
           "  --help, --version\n";
}
