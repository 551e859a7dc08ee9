// Encoding and decoding run codes: packing, raw deflate and the envelope.
#include "capture/run_code.h"

#include "capture/raw_deflate.h"
#include "capture/run_code_envelope.h"
#include "capture/run_packing.h"

bool EncodeRunCode(const RecordedRun& run, std::string& code, std::string& error)
{
    RunCodeEnvelope envelope;
    if (!PackRun(run, envelope.payload, error)) {
        return false;
    }
    envelope.checksum = RunCodeChecksum(envelope.payload);
    // The few events of a short run can come out longer compressed: the
    // code keeps whichever is shorter.
    std::vector<uint8_t> compressed;
    if (DeflateRaw(envelope.payload, compressed) && compressed.size() < envelope.payload.size()) {
        envelope.packing = RunCodePacking::DEFLATE;
        envelope.payload = std::move(compressed);
    }
    code = WriteRunCodeEnvelope(envelope);
    return true;
}

bool DecodeRunCode(std::string_view codeOrLink, RecordedRun& run, std::string& error)
{
    RunCodeEnvelope envelope;
    if (!ReadRunCodeEnvelope(RunCodeOfLink(codeOrLink), envelope, error)) {
        return false;
    }
    if (envelope.packing == RunCodePacking::PLAIN) {
        return UnpackCheckedRun(envelope.payload, envelope.checksum, run, error);
    }
    std::vector<uint8_t> plain;
    if (!InflateRaw(envelope.payload, RUN_PACKING_MAX_BYTES, plain, error)) {
        error = "the run code is damaged or cut short: " + error;
        return false;
    }
    return UnpackCheckedRun(plain, envelope.checksum, run, error);
}
