#pragma once
// The radio's own compact forms of the configuration's values, both ways. Pure functions on
// their arguments; each writes only the bytes it names and never past a field.
#include <cstddef>
#include <cstdint>

#include "image/frequency.h"
#include "data/records.h"

namespace tessaly {

// The radio stores receive frequencies shifted by its intermediate frequency: up for "Upper"
// (rfIf 1), down for "Lower" (rfIf 0).
constexpr TenHz kIntermediateFrequency = 4495000;  // 44.95 MHz

// The synthesizer reference of a step code: 5 kHz for codes 0 and 2, 6.25 kHz for 1 and 3.
// Only the two low bits of the code count, as in the image.
TenHz referenceStep(int stepCode);

// The value the image holds for a receive frequency, and back.
TenHz receiveToImage(TenHz rx, int rfIf);
TenHz receiveFromImage(TenHz stored, int rfIf);

// Three bytes holding the synthesizer count N. 0 gives FF FF FF ("not set"); so does a value the
// three bytes cannot hold (negative, or a count beyond 22 bits), which only invalid data gives.
// A frequency between two reference steps is truncated to the step below.
void encodeFrequency(TenHz frequency, int stepCode, std::uint8_t out[3]);
// FF FF FF ("not set") must be dealt with by the caller.
TenHz decodeFrequency(const std::uint8_t in[3], int stepCode);
bool isNotSet(const std::uint8_t bytes[3]);

struct Tone {
  int type;  // 0 Disable, 1 DCS, 2 CTCSS
  int code;  // index into the list of the type; 0 for Disable
};
std::uint8_t encodeTone(int type, int code);
// Codes beyond the lists (a DCS code above 103, a CTCSS code above 49) pass through; callers
// must check them before indexing a list. 0x80 (CTCSS without a code) gives Disable.
Tone decodeTone(std::uint8_t b);

constexpr int kDtmfRecordSize = 16;
constexpr int kDtmfMaxLength = kDtmfTextSize - 1;
constexpr int kOtakCodeLength = kOtakCodeSize - 1;

// Encodes into a record that normally still holds the 0xFF fill; bits beyond the text keep what
// they had. Reads no more than 21 characters of text.
void encodeDtmfRecord(const char* text, std::uint8_t record[kDtmfRecordSize]);
// Fills the whole 22-byte field (text, NUL, then zeros); stops at 21 characters whatever the
// record's length byte says.
void decodeDtmfRecord(const std::uint8_t record[kDtmfRecordSize], char out[kDtmfTextSize]);

// Writes one byte per character, at most 8; returns how many were written.
int encodeOtakCode(const char* text, std::uint8_t out[kOtakCodeLength]);
void decodeOtakCode(const std::uint8_t in[kOtakCodeLength], char out[kOtakCodeSize]);

// Three-digit texts, one digit value per byte (character minus '0'). Characters after the end of
// the text count as its NUL, so "12" gives 01 02 D0.
void encodeDigits(const char text[kDigitsTextSize], std::uint8_t out[3]);
// Every byte above 9 gives "0" (paging ID code, code squelch number).
void decodeDigitsPadded(const std::uint8_t in[3], char out[kDigitsTextSize]);
// The text ends at the first byte above 9 (answerback code; 0B 0B 0B is empty).
void decodeDigitsShort(const std::uint8_t in[3], char out[kDigitsTextSize]);
// The digit value of character i of a three-digit text, for the half bytes of the squelch code.
std::uint8_t digitValue(const char text[kDigitsTextSize], int i);

std::uint8_t encodeFirstToneDelay(std::int32_t ms);
std::int32_t decodeFirstToneDelay(std::uint8_t b);
std::uint8_t encodeDtmfHoldTime(std::int32_t ms);  // a half byte
std::int32_t decodeDtmfHoldTime(std::uint8_t halfByte);

// The lowest channel whose receive frequency is set; 0 when there is none.
int firstUsedChannel(const SystemData& systemData);

}  // namespace tessaly
