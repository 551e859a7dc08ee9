// The run code: a whole run (header and key events) as a short URL-safe text
// that every drelk program opens, alone or as the fragment of a link
// ("index.html#run=CODE&at=N").
#pragma once

#include <string>
#include <string_view>

#include "capture/run.h"

// The run's code: packed, compressed when that makes it shorter, wrapped.
// False, with a one-line reason, for a run no code can carry (see
// run_packing.h).
bool EncodeRunCode(const RecordedRun& run, std::string& code, std::string& error);

// The run of a code or of a link holding one; false, with a one-line reason,
// for anything else: another version, a damaged or cut-short code, a run
// beyond the limits.
bool DecodeRunCode(std::string_view codeOrLink, RecordedRun& run, std::string& error);
