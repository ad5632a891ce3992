#ifndef TESSALY_TOOLS_SIM_RADIO_H
#define TESSALY_TOOLS_SIM_RADIO_H

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "zq481-radio/fault_list.h"
#include "zq481-radio/radio_frames.h"
#include "zq481-radio/radio_log.h"
#include "zq481-radio/request_parser.h"

namespace tessaly {

// What the radio sends back for one request.
struct TReply {
  std::vector<std::uint8_t> bytes;
  int delayMs{0};      // before the first byte
  bool hangUp{false};  // drop the line once it is sent
};

// The radio in clone mode: its memory, its answers and its faults. Knows
// nothing about the line; the caller moves the bytes.
class TSimRadio {
 public:
  explicit TSimRadio(std::FILE* logFile);
  ~TSimRadio();
  TSimRadio(const TSimRadio&) = delete;
  TSimRadio& operator=(const TSimRadio&) = delete;

  // Loads the memory from file when it exists (it must hold exactly 2048
  // bytes); writes go back to it. An erased memory (all FF) otherwise.
  // False, with the reason, when the file cannot be read or could not be
  // written: a radio that acknowledged writes it cannot keep would let a
  // write job report success.
  bool useImage(const std::string& path, std::string& error);
  void setAnswerHandshake(bool answer);
  // Answers only the first count handshake bytes; negative: all.
  void setHandshakesAnswered(int count);
  void setHangUpAfter(int address);
  TFaultList& faults();

  TReply reply(const TRequest& request);
  // Lines in the format of the programming software's exchange log: notes on what the radio
  // made of a request, and the bytes that came and went (at the time they crossed the line).
  void log(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void logOpened(const std::string& text);
  void logBurst(const char* kind, const std::vector<std::uint8_t>& bytes,
                std::chrono::steady_clock::time_point at);

 private:
  TReply readReply(const TRequest& request, const TFault* fault);
  TReply writeReply(const TRequest& request, const TFault* fault);
  static void applyFault(TReply& r, const TFault& fault);
  bool store(const TRequest& request);

  std::FILE* logFile;
  TRadioLog exchangeLog;
  std::uint8_t memory[radio::kMemorySize];
  std::string imagePath;
  int imageFd{-1};
  TFaultList faultList;
  bool answerHandshake{true};
  int handshakesLeft{-1};
  int hangUpAfter{-1};
};

}  // namespace tessaly

#endif
