#include "zq481-radio/sim_radio.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdarg>
#include <cstring>
#include <fstream>
#include <iterator>

namespace tessaly {

namespace {

const std::uint8_t kStrayPattern[] = {0x00, 0xFF, 0x7F, 0x80, 0x11, 0x13};

}  // namespace

TSimRadio::TSimRadio(std::FILE* f) : logFile{f}, exchangeLog{f} {
  std::memset(memory, 0xFF, sizeof memory);
}

TSimRadio::~TSimRadio() {
  if (imageFd >= 0) ::close(imageFd);
}

bool TSimRadio::useImage(const std::string& path, std::string& error) {
  imagePath = path;
  std::ifstream in{path, std::ios::binary};
  if (!in) return true;  // created by the first write

  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  if (bytes.size() != sizeof memory) {
    error = path + ": " + std::to_string(bytes.size()) + " bytes, a radio image has " +
            std::to_string(sizeof memory);
    return false;
  }
  std::memcpy(memory, bytes.data(), sizeof memory);
  return true;
}

void TSimRadio::setAnswerHandshake(bool answer) { answerHandshake = answer; }

void TSimRadio::setHandshakesAnswered(int count) { handshakesLeft = count; }

void TSimRadio::setHangUpAfter(int address) { hangUpAfter = address; }

TFaultList& TSimRadio::faults() { return faultList; }

void TSimRadio::log(const char* format, ...) {
  if (!logFile) return;
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  exchangeLog.event("note", text);
}

void TSimRadio::logOpened(const std::string& text) { exchangeLog.opened(text); }

void TSimRadio::logBurst(const char* kind, const std::vector<std::uint8_t>& bytes,
                         std::chrono::steady_clock::time_point at) {
  if (!logFile || bytes.empty()) return;
  exchangeLog.burst(kind, bytes, at);
}

TReply TSimRadio::reply(const TRequest& request) {
  switch (request.kind) {
    case TRequest::Kind::Handshake:
      if (!answerHandshake) {
        log("handshake: not answered (--no-handshake)");
        return {};
      }
      if (handshakesLeft == 0) {
        log("handshake: not answered (--handshakes)");
        return {};
      }
      if (handshakesLeft > 0) handshakesLeft--;
      log("handshake: ACK");
      return TReply{{radio::kAck}, 0, false};

    case TRequest::Kind::Stray:
      log("stray byte %02X outside a frame", request.byte);
      return {};

    case TRequest::Kind::Bad:
      log("error: %s; not answered", request.problem.c_str());
      return {};

    case TRequest::Kind::Read:
    case TRequest::Kind::Write:
      break;
  }

  const TFault* fault = faultList.take(request.address);
  TReply r =
      request.kind == TRequest::Kind::Read ? readReply(request, fault) : writeReply(request, fault);
  if (request.address == hangUpAfter) {
    log("hang-up after block %04X", request.address);
    r.hangUp = true;
  }
  return r;
}

TReply TSimRadio::readReply(const TRequest& request, const TFault* fault) {
  std::uint8_t data[radio::kBlockSize];
  std::memcpy(data, memory + request.address, sizeof data);
  if (fault && fault->kind == TFault::Kind::Corrupt)
    for (std::uint8_t& b : data) b = std::uint8_t(~b);
  TReply r{radio::readAnswer(data), 0, false};

  if (!fault) {
    log("read %04X", request.address);
    return r;
  }

  const int left = fault->count;
  applyFault(r, *fault);
  log("read %04X: fault %s (%d more)", request.address, TFaultList::name(fault->kind), left);
  return r;
}

// A short answer loses its last byte: a read answer is one byte short, a write's ACK is gone.
void TSimRadio::applyFault(TReply& r, const TFault& fault) {
  switch (fault.kind) {
    case TFault::Kind::Nak:
      r.bytes.assign(1, radio::kNak);
      break;
    case TFault::Kind::Silent:
      r.bytes.clear();
      break;
    case TFault::Kind::Short:
      r.bytes.pop_back();
      break;
    case TFault::Kind::Late:
      r.delayMs = fault.arg;
      break;
    case TFault::Kind::Stray:
      for (int i = 0; i < fault.arg; i++)
        r.bytes.insert(r.bytes.begin(), kStrayPattern[i % sizeof kStrayPattern]);
      break;
    case TFault::Kind::Corrupt:
      break;  // the data, not the answer
  }
}

TReply TSimRadio::writeReply(const TRequest& request, const TFault* fault) {
  TReply r{{radio::kAck}, 0, false};
  if (!fault) {
    store(request);
    log("write %04X", request.address);
    return r;
  }

  // A refused or unheard write leaves the memory alone; the others reach it.
  const int left = fault->count;
  if (fault->kind == TFault::Kind::Corrupt) {
    TRequest damaged = request;
    for (std::uint8_t& b : damaged.data) b = std::uint8_t(~b);
    store(damaged);
  } else if (fault->kind != TFault::Kind::Nak && fault->kind != TFault::Kind::Silent) {
    store(request);
  }
  applyFault(r, *fault);
  log("write %04X: fault %s (%d more)", request.address, TFaultList::name(fault->kind), left);
  return r;
}

// Saved before the ACK leaves, so the file is up to date whenever the PC
// has seen a block accepted. Only the block is written: a whole-file save
// per block would slow the paced line down.
void TSimRadio::store(const TRequest& request) {
  std::memcpy(memory + request.address, request.data, radio::kBlockSize);
  if (imagePath.empty()) return;

  if (imageFd < 0) {
    imageFd = ::open(imagePath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (imageFd < 0 || ::pwrite(imageFd, memory, sizeof memory, 0) != ssize_t(sizeof memory))
      return log("error: cannot save the memory to %s", imagePath.c_str());
    return;
  }
  if (::pwrite(imageFd, request.data, radio::kBlockSize, request.address) != radio::kBlockSize)
    log("error: cannot save block %04X to %s", request.address, imagePath.c_str());
}

}  // namespace tessaly
