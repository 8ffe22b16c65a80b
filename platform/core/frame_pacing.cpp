#include "platform/core/frame_pacing.h"

#include <algorithm>

namespace core {

std::int64_t PacingPeriod(int fps, int windowedDesktopRefresh) {
  if (fps <= 0 || windowedDesktopRefresh == fps) return 0;
  const std::int64_t rate = static_cast<std::int64_t>(fps) + 1;
  return kNanosecondsPerSecond / rate + 1;
}

void FramePacer::SetPeriod(std::int64_t period) {
  period_ = std::max<std::int64_t>(period, 0);
  started_ = false;
  retraceUsed_ = false;
}

void FramePacer::SetRetrace(std::int64_t period, std::int64_t origin) {
  retracePeriod_ = std::max<std::int64_t>(period, 0);
  retraceOrigin_ = origin;
  started_ = false;
  retraceUsed_ = false;
}

std::int64_t FramePacer::NextPresent(std::int64_t now) {
  std::int64_t at = now;
  if (period_ > 0) {
    if (!started_ || now - (deadline_ + period_) > period_) {
      deadline_ = now;  // the first frame, or one late by more than a period
      started_ = true;
    } else {
      deadline_ += period_;
    }
    at = std::max(at, deadline_);
  }
  if (retracePeriod_ > 0) {
    // The first retrace at or after that moment, and later than the last present's.
    const std::int64_t since = at - retraceOrigin_;
    std::int64_t retrace = since <= 0 ? 0 : (since + retracePeriod_ - 1) / retracePeriod_;
    if (retraceUsed_ && retrace <= lastRetrace_) retrace = lastRetrace_ + 1;
    lastRetrace_ = retrace;
    retraceUsed_ = true;
    at = retraceOrigin_ + retrace * retracePeriod_;
  }
  return at;
}

}  // namespace core
