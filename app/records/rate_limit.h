// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Requests a minute from one address: each address has a bucket that
// holds a minute's allowance and refills evenly, so that one client cannot
// keep the verifiers to itself.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

class RateLimit {
public:
    // 0: no limit.
    explicit RateLimit(int perMinute) : perMinute_(perMinute) {}
    // Whether a request from the address may go on now; nowMs is any
    // steady clock in ms.
    bool Allow(const std::string& address, long long nowMs);

private:
    struct Bucket {
        double tokens;
        long long lastMs;
    };
    int perMinute_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};
