/*
 * Sorts the incoming bytes into requests, one byte at a time. Outside a frame a byte is a
 * handshake, the start of a frame or a stray; inside one it is collected until CR, and check() has
 * the whole frame judged. feed() appends to out and keeps an unfinished frame for the next call,
 * so one parser must see the bytes of a link in order.
 */
#include "zq481-radio/request_parser.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace tessaly {

namespace {

std::string hex2(unsigned v) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X", v & 0xFF);
  return text;
}

TRequest bad(const std::string& problem) {
  TRequest r;
  r.kind = TRequest::Kind::Bad;
  r.problem = problem;
  return r;
}

TRequest check(const std::vector<std::uint8_t>& frame) {
  const radio::Request parsed = radio::parseFrame(frame.data(), frame.size());
  if (parsed.kind == radio::Request::Kind::Bad) return bad(parsed.problem);
  TRequest r;
  r.kind = parsed.kind == radio::Request::Kind::Read ? TRequest::Kind::Read : TRequest::Kind::Write;
  r.address = parsed.address;
  std::copy(std::begin(parsed.data), std::end(parsed.data), r.data);
  return r;
}

}  // namespace

void TRequestParser::feed(std::uint8_t byte, std::vector<TRequest>& out) {
  // Neither byte can occur inside a valid frame, so it marks a new beginning. The old frame is
  // reported and the byte is then handled below as if no frame were open: a CAN yields a Bad and
  // then a Handshake.
  if (inFrame && (byte == radio::kSoh || byte == radio::kCan)) {
    out.push_back(
        bad("frame of " + std::to_string(frame.size()) + " bytes cut off by byte " + hex2(byte)));
    inFrame = false;
  }

  if (!inFrame) {
    if (byte == radio::kCan) {
      TRequest r;
      r.kind = TRequest::Kind::Handshake;
      out.push_back(r);
    } else if (byte == radio::kSoh) {
      // Drops whatever the previous frame left behind.
      frame.assign(1, byte);
      inFrame = true;
    } else {
      TRequest r;
      r.kind = TRequest::Kind::Stray;
      r.byte = byte;
      out.push_back(r);
    }
    return;
  }

  frame.push_back(byte);
  // Tested before the length, so a write request whose CR is byte 42 is still accepted.
  if (byte == radio::kCr) {
    inFrame = false;
    out.push_back(check(frame));
  } else if (frame.size() >= std::size_t(radio::kWriteRequestSize)) {
    // Bounds the buffer when no CR comes. The bytes that follow count as strays until the next SOH
    // or CAN.
    inFrame = false;
    out.push_back(bad("no CR within " + std::to_string(radio::kWriteRequestSize) + " bytes"));
  }
}

}  // namespace tessaly
