// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "app/records/rate_limit.h"

#include <algorithm>
#include <iterator>

namespace {

// Past this many addresses the full buckets are forgotten: a full bucket
// is what a new address gets anyway.
constexpr std::size_t kMostRemembered = 100'000;

}  // namespace

bool RateLimit::Allow(const std::string& address, long long nowMs) {
    if (perMinute_ <= 0) return true;
    std::lock_guard<std::mutex> lock(mutex_);
    const double perMs = perMinute_ / 60'000.0;
    auto refilled = [&](Bucket& bucket) {
        bucket.tokens =
            std::min<double>(perMinute_, bucket.tokens + (nowMs - bucket.lastMs) * perMs);
        bucket.lastMs = nowMs;
    };
    if (buckets_.size() > kMostRemembered) {
        for (auto it = buckets_.begin(); it != buckets_.end();) {
            refilled(it->second);
            it = it->second.tokens >= perMinute_ ? buckets_.erase(it) : std::next(it);
        }
    }
    auto [at, fresh] = buckets_.try_emplace(address, Bucket{double(perMinute_), nowMs});
    refilled(at->second);
    if (at->second.tokens < 1) return false;
    at->second.tokens -= 1;
    return true;
}
