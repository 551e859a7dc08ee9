// How often one address may submit: a bucket of tokens per address, refilled
// at a steady rate, one token a submission.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    // perMinute submissions a minute on average, up to burst at once. A
    // perMinute of 0 lets every submission through.
    RateLimiter(int32_t perMinute, int32_t burst);

    // Takes a token for address at now; false when its bucket is empty.
    bool Allow(const std::string& address, Clock::time_point now);

private:
    struct Bucket {
        double tokens;
        Clock::time_point filled;
    };
    void ForgetFullBuckets(Clock::time_point now);

    double perSecond;
    double burst;
    std::mutex mutex;
    std::unordered_map<std::string, Bucket> buckets;
};
