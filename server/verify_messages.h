// What the server and its verifying workers say over the worker's pipes: a
// request is a run's length in decimal, a newline and the run's bytes; the
// answer is one line.
#pragma once

#include <string>
#include <string_view>

#include "server/run_check.h"

// The longest run a worker reads; the server never sends a longer one.
constexpr size_t VERIFY_REQUEST_MAX_BYTES = 1 << 20;

std::string FormatVerifyRequest(std::string_view runText);

// The answer line, newline included.
std::string FormatVerifyAnswer(const RunCheck& check);

// Reads an answer line (without its newline); false when it is not one.
bool ParseVerifyAnswer(std::string_view line, RunCheck& check);
