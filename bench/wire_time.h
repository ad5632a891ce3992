#pragma once
// The time a whole transfer's bytes need on the 9600-baud wire: the yardstick of the transfer
// benchmarks.
#include "link/clone_frame.h"
#include "link/radio_memory.h"

namespace tessaly::wire {

constexpr double kByteTime = 10.0 / 9600.0;           // start, 8 data and stop bits
constexpr double kPause = 0.020;                      // before each request
constexpr double kHandshake = 0.100 + 2 * kByteTime;  // flush, CAN, ACK
constexpr int kReadBlocks = kBlockCount;
constexpr int kWriteBlocks = (kImageSize - kFirstWriteAddress) / kBlockSize;
// Each block: the pause, the request and its answer (a write is answered by one ACK byte).
constexpr double kRead =
    kHandshake + kReadBlocks * (kPause + (kReadRequestSize + kReadAnswerSize) * kByteTime);
constexpr double kWrite =
    kHandshake + kWriteBlocks * (kPause + (kWriteRequestSize + 1) * kByteTime);

}  // namespace tessaly::wire
