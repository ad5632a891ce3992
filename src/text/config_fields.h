#pragma once
// Every field of a configuration as the forms show it: the key of the text forms (the label's
// words in lower case), the label, and how its value is written and read. The tables are in
// form order, which is also the order of export and of the differences.
#include <cstddef>
#include <string>
#include <vector>

#include "data/records.h"
#include "data/value_lists.h"

namespace tessaly {

enum class FieldKind {
  onOff,      // int16 0/1 as false/true
  list,       // int16 index into a value list
  frequency,  // char[10] "%09.5f"; `companion` is the offset of its channel step
  code,       // char[4]: three digits; empty is kept as "000" (written so in data files)
  shortCode,  // char[4]: three digits or empty
  dtmf,       // char[22]: up to 21 DTMF characters, blanks allowed
  otakCode,   // char[9]: DTMF characters without blank; 8 when set (a rule)
  time,       // int32 milliseconds on a grid: min, max, step
  toneCode,   // int16 index into the code list of the tone type at `companion`
};

struct FieldSpec {
  const char* key;    // rx_frequency; for a DTMF memory its digit
  const char* label;  // "RX Frequency"
  FieldKind kind;
  std::size_t offset;  // in the record the table describes
  const ValueList* list = nullptr;
  std::size_t companion = 0;
  int min = 0, max = 0, step = 0;
  const char* group = "";  // "dtmf_memory" or "cloning_channel" inside the common mapping
  // A code of a channel's table, which a spreadsheet saves as a number: 023 as 23 (the DCS tone
  // codes are read so too).
  bool zerosMayBeLost = false;
};

// The Common Data fields with the DTMF memories and the cloning channel (offsets in CommonData).
const std::vector<FieldSpec>& commonFields();
// The fields of a channel with its optional features (offsets in ChannelData).
const std::vector<FieldSpec>& channelFields();

// What the forms show for the field's value in rec. Values no form can hold (an index beyond
// its list, a text beyond its field) are shown as they are, so that import names them.
std::string fieldText(const FieldSpec& f, const void* rec);

// Reads a value text into the field. Returns an empty string on success, otherwise why the
// text is refused ("\"Uper\" is not one of Lower, Upper"). Values that depend on another
// field (tone codes) are read against what rec already holds there.
std::string parseField(const FieldSpec& f, const std::string& text, void* rec);

// The field's blank value (what reset gives it) and whether rec holds it.
bool fieldIsBlank(const FieldSpec& f, const void* rec, const void* blankRec);

// Value texts of the text fields are quoted on output; the others are words.
bool isTextField(const FieldSpec& f);

// "145.0125", "145.01250MHz", "0" in 10 Hz units; false when not a frequency text.
bool readFrequencyText(const std::string& text, long long* units);

// A text of the user's for a message: in quotes, bytes that are not printable ASCII (and the
// backslash) as \xNN, and beyond maxShown characters (0: no limit) cut with "...".
std::string quotedText(const std::string& text, std::size_t maxShown = 0);

// A message as it may be shown: bytes that are not printable ASCII as \xNN, the rest as it is.
std::string printableText(const std::string& text);

// How a channel is named to the user: "channel 05".
std::string channelName(int n);

// Integer fields of the packed records.
int fieldInt(const FieldSpec& f, const void* rec);
void setFieldInt(const FieldSpec& f, void* rec, int value);
std::string fieldString(const FieldSpec& f, const void* rec);

}  // namespace tessaly
