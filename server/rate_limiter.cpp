// How often one address may submit.
#include "server/rate_limiter.h"

#include <algorithm>
#include <vector>

namespace {

// Past this many addresses, the ones whose buckets have refilled are dropped:
// a full bucket is what a new address gets anyway.
constexpr size_t REMEMBERED_ADDRESSES = 10000;

}  // namespace

RateLimiter::RateLimiter(int32_t perMinute, int32_t burst)
    : perSecond(perMinute / 60.0), burst(std::max(burst, 1))
{
}

bool RateLimiter::Allow(const std::string& address, Clock::time_point now)
{
    if (perSecond <= 0) {
        return true;
    }
    std::lock_guard lock(mutex);
    if (buckets.size() >= REMEMBERED_ADDRESSES) {
        ForgetFullBuckets(now);
    }
    auto [found, added] = buckets.try_emplace(address, Bucket{burst, now});
    Bucket& bucket = found->second;
    double seconds = std::chrono::duration<double>(now - bucket.filled).count();
    bucket.tokens = std::min(burst, bucket.tokens + std::max(seconds, 0.0) * perSecond);
    bucket.filled = now;
    if (bucket.tokens < 1) {
        return false;
    }
    bucket.tokens -= 1;
    return true;
}

void RateLimiter::ForgetFullBuckets(Clock::time_point now)
{
    std::erase_if(buckets, [&](const auto& entry) {
        double seconds = std::chrono::duration<double>(now - entry.second.filled).count();
        return entry.second.tokens + seconds * perSecond >= burst;
    });
}
