#pragma once

#include <chrono>
#include <cstdint>

namespace orv {

// Microseconds since an arbitrary start; virtual in tests, the steady clock elsewhere.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t NowUs() const = 0;
};

// Time that only moves when told to: tests of a five-second time-out run in microseconds.
class VirtualClock final : public Clock {
public:
    std::int64_t NowUs() const override { return now_; }
    void AdvanceTo(std::int64_t us) {
        if (us > now_) now_ = us;
    }
    void Advance(std::int64_t us) { now_ += us; }

private:
    std::int64_t now_ = 0;
};

class SteadyClock final : public Clock {
public:
    std::int64_t NowUs() const override {
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

} // namespace orv
