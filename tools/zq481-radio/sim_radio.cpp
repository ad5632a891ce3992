/*
 * Plays the radio: it holds the memory, answers parsed requests and saves written blocks to an
 * optional image file. reply() settles handshakes and unusable input itself, then takes a fault
 * for the block and passes both to readReply() or writeReply(), which build the proper answer and
 * let applyFault() spoil it. imagePath and imageFd together tell store() how to save: no path
 * means memory only, a path without a descriptor means the file has yet to be made.
 */
#include "zq481-radio/sim_radio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstring>

namespace tessaly {

namespace {

const std::uint8_t kStrayPattern[] = {0x00, 0xFF, 0x7F, 0x80, 0x11, 0x13};

// Reads errno, so it must be called right after the failed call. It returns false so that the
// caller can pass the result straight on.
bool failed(const std::string& path, std::string& error) {
  error = path + ": cannot be written (" + std::strerror(errno) + ")";
  return false;
}

}  // namespace

TSimRadio::TSimRadio(std::FILE* f) : logFile{f}, exchangeLog{f} {
  // Without an image, a block not yet written reads as 32 F digits.
  std::memset(memory, 0xFF, sizeof memory);
}

TSimRadio::~TSimRadio() {
  if (imageFd >= 0) ::close(imageFd);
}

// Loads an existing image, or checks that a new one could be created. On false, error holds the
// message for the user.
bool TSimRadio::useImage(const std::string& path, std::string& error) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    // Only a missing file may be created later. Other failures, such as a path that runs through a
    // regular file, are reported as they are.
    if (errno != ENOENT) {
      error = path + ": " + std::strerror(errno);
      return false;
    }
    // Made by the first write; the folder must take it.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return failed(path, error);
    ::close(fd);
    ::unlink(path.c_str());
    // imageFd stays negative here, which makes the first store() create the file and write the
    // whole memory.
    imagePath = path;
    return true;
  }
  if (S_ISDIR(st.st_mode)) {
    error = path + ": is a directory";
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = path + ": is not a regular file";
    return false;
  }
  if (st.st_size != off_t(sizeof memory)) {
    error = path + ": " + std::to_string(st.st_size) + " bytes, a radio image has " +
            std::to_string(sizeof memory);
    return false;
  }
  // Opened for writing at once, so an image that cannot be written is refused now and not at the
  // first block.
  imageFd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (imageFd < 0) return failed(path, error);
  if (::pread(imageFd, memory, sizeof memory, 0) != ssize_t(sizeof memory)) {
    error = path + ": cannot be read (" + std::strerror(errno) + ")";
    return false;
  }
  imagePath = path;
  return true;
}

void TSimRadio::setAnswerHandshake(bool answer) { answerHandshake = answer; }

// Each answered handshake uses up one; at 0 they go unanswered, and a negative count is never
// reduced and so sets no limit.
void TSimRadio::setHandshakesAnswered(int count) { handshakesLeft = count; }

// Compared with the address of each valid request, so a negative value matches none.
void TSimRadio::setHangUpAfter(int address) { hangUpAfter = address; }

TFaultList& TSimRadio::faults() { return faultList; }

void TSimRadio::log(const char* format, ...) {
  if (!logFile) return;
  char text[512];
  // Text beyond 511 characters is cut off.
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

// An empty reply means that nothing is sent. Only valid reads and writes get as far as the faults,
// so a damaged frame or a handshake uses none of them up.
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
  // Applies whatever the fault did to the answer, even if it left no bytes to send.
  if (request.address == hangUpAfter) {
    log("hang-up after block %04X", request.address);
    r.hangUp = true;
  }
  return r;
}

TReply TSimRadio::readReply(const TRequest& request, const TFault* fault) {
  std::uint8_t data[radio::kBlockSize];
  // parseFrame() admits addresses only up to 0x07F0 in steps of 16, so the copy stays inside the
  // memory.
  std::memcpy(data, memory + request.address, sizeof data);
  // Inverts the copy before the answer is built, so the checksum fits the wrong data and the
  // memory keeps the right ones.
  if (fault && fault->kind == TFault::Kind::Corrupt)
    for (std::uint8_t& b : data) b = std::uint8_t(~b);
  TReply r{radio::readAnswer(data), 0, false};

  if (!fault) {
    log("read %04X", request.address);
    return r;
  }

  // take() has already counted this use: with "short:0x100:3" the first request logs 2 more.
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
      // There must be a byte to remove; both callers pass an answer that is not empty.
      r.bytes.pop_back();
      break;
    case TFault::Kind::Late:
      r.delayMs = fault.arg;
      break;
    case TFault::Kind::Stray:
      // Each byte goes in at the front, so the pattern comes out reversed: with 4 the line carries
      // 80 7F FF 00 and then the answer. The pattern repeats after its sixth byte.
      for (int i = 0; i < fault.arg; i++)
        r.bytes.insert(r.bytes.begin(), kStrayPattern[i % sizeof kStrayPattern]);
      break;
    case TFault::Kind::Corrupt:
      break;  // the data, not the answer
  }
}

TReply TSimRadio::writeReply(const TRequest& request, const TFault* fault) {
  // A refused or unheard write leaves the memory alone; the others reach it.
  const bool reaches =
      !fault || (fault->kind != TFault::Kind::Nak && fault->kind != TFault::Kind::Silent);
  // A corrupt write is stored inverted yet still acknowledged, so the PC can notice it only by
  // reading the block back.
  TRequest kept = request;
  if (fault && fault->kind == TFault::Kind::Corrupt)
    for (std::uint8_t& b : kept.data) b = std::uint8_t(~b);
  // A block the radio could not keep is never acknowledged.
  if (reaches && !store(kept)) {
    log("write %04X: not kept, NAK", request.address);
    return TReply{{radio::kNak}, 0, false};
  }

  TReply r{{radio::kAck}, 0, false};
  if (!fault) {
    log("write %04X", request.address);
    return r;
  }
  const int left = fault->count;
  // For nak and silent, this is where the ACK prepared above is replaced or removed.
  applyFault(r, *fault);
  log("write %04X: fault %s (%d more)", request.address, TFaultList::name(fault->kind), left);
  return r;
}

// Saved before the ACK leaves, so the file is up to date whenever the PC
// has seen a block accepted. Only the block is written: a whole-file save
// per block would slow the paced line down. A block that could not be
// saved is not taken into the memory either.
bool TSimRadio::store(const TRequest& request) {
  std::uint8_t before[radio::kBlockSize];
  std::memcpy(before, memory + request.address, sizeof before);
  // The block goes into the memory first because the first save writes the memory as a whole. The
  // copy in before allows it to be undone.
  std::memcpy(memory + request.address, request.data, sizeof before);
  if (imagePath.empty()) return true;

  bool saved = false;
  if (imageFd < 0) {
    imageFd = ::open(imagePath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A short write counts as a failure too: if only 1024 of the 2048 bytes fit, the block is not
    // kept.
    saved = imageFd >= 0 && ::pwrite(imageFd, memory, sizeof memory, 0) == ssize_t(sizeof memory);
    if (!saved) log("error: cannot save the memory to %s", imagePath.c_str());
    if (!saved && imageFd >= 0) {
      ::close(imageFd);
      // Back to no descriptor, so the next write tries the whole memory again and not just its own
      // block.
      imageFd = -1;
    }
  } else {
    // The file mirrors the memory byte for byte, so the block address is also its offset in the
    // file.
    saved =
        ::pwrite(imageFd, request.data, sizeof before, request.address) == ssize_t(sizeof before);
    if (!saved) log("error: cannot save block %04X to %s", request.address, imagePath.c_str());
  }
  // Puts the old block back, so later reads do not show data that was answered with NAK.
  if (!saved) std::memcpy(memory + request.address, before, sizeof before);
  return saved;
}

}  // namespace tessaly
