// Helpers of the replay tests: whole files and whole traces as text.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tools/drelk-replay/run_replay.h"

namespace replay_test {

// Everything from the current position of an open file to its end.
inline std::string ReadRest(std::FILE* file)
{
    std::string text;
    char chunk[65536];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        text.append(chunk, got);
    }
    return text;
}

inline std::string ReadFile(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    EXPECT_NE(file, nullptr) << path;
    if (!file) {
        return "";
    }
    std::string text = ReadRest(file);
    std::fclose(file);
    return text;
}

// The trace of a replay from program start, as the tool writes it.
inline std::string TraceOf(EventSource& source, int32_t frames, ReplayOutcome* outcome = nullptr)
{
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    if (!file) {
        return "";
    }
    ReplaySession session;
    ReplayOutcome result = RunReplay(session, source, frames, file, false);
    if (outcome) {
        *outcome = result;
    }
    std::rewind(file);
    std::string text = ReadRest(file);
    std::fclose(file);
    return text;
}

}  // namespace replay_test
