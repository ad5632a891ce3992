/*
 * Tables describe the common and channel records field by field, and generic functions use an
 * entry and a bare record pointer to read, show, parse or store a value. fieldText turns stored
 * bytes into text; parseField checks a text and stores it. The record passed must be of the type
 * its table was built for. A tone code is an index into a list chosen by the neighbouring tone
 * type, so the type must be stored before its code is parsed.
 */
#include "text/config_fields.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "controls_core/frequency_math.h"

namespace tessaly {
namespace {

using K = FieldKind;

// Offsets count from the start of the outer record. CC and OF add the nested struct's own offset,
// so one record pointer serves nested fields too.
#define CD(field) offsetof(CommonData, field)
#define CC(field) (offsetof(CommonData, cloningChannel) + offsetof(CloningChannelData, field))
#define CH(field) offsetof(ChannelData, field)
#define OF(field) (offsetof(ChannelData, optionalFeature) + offsetof(OptionalFeatureData, field))

FieldSpec onOff(const char* key, const char* label, std::size_t at, const char* group = "") {
  FieldSpec f{key, label, K::onOff, at};
  f.group = group;
  return f;
}
// The record stores an index into the list. The entry keeps only the list's address, so the list
// must live as long as the table.
FieldSpec listed(const char* key, const char* label, std::size_t at, const ValueList& list,
                 const char* group = "") {
  FieldSpec f{key, label, K::list, at, &list};
  f.group = group;
  return f;
}
// step is the offset of the channel step field, not a step size; it goes into the entry's
// companion member.
FieldSpec frequency(const char* key, const char* label, std::size_t at, std::size_t step,
                    const char* group = "") {
  FieldSpec f{key, label, K::frequency, at, nullptr, step};
  f.group = group;
  return f;
}
FieldSpec text(const char* key, const char* label, FieldKind kind, std::size_t at,
               const char* group = "") {
  FieldSpec f{key, label, kind, at};
  f.group = group;
  return f;
}
// Codes made here accept "23" for 023. Those made with text(), such as the paging ID code, refuse
// it.
FieldSpec spreadsheetCode(const char* key, const char* label, std::size_t at) {
  FieldSpec f{key, label, K::code, at};
  f.zerosMayBeLost = true;
  return f;
}
// The limits and the step are in milliseconds: 100, 1000, 50 allows 100, 150, 200 and so on up to
// 1000.
FieldSpec time(const char* key, const char* label, std::size_t at, int min, int max, int step) {
  FieldSpec f{key, label, K::time, at};
  f.min = min;
  f.max = max;
  f.step = step;
  return f;
}
// type is the offset of the tone type field that decides which list the code indexes.
FieldSpec toneCode(const char* key, const char* label, std::size_t at, std::size_t type) {
  return FieldSpec{key, label, K::toneCode, at, nullptr, type};
}

// The order here is the order of the export and of the difference lines. Entries sharing a group
// must stay next to each other, because the YAML export opens one map per run of a group.
std::vector<FieldSpec> makeCommon() {
  std::vector<FieldSpec> t = {
      onOff("rotary_beep", "Rotary Beep", CD(rotaryBeep)),
      onOff("key_beep", "Key Beep", CD(keyBeep)),
      onOff("power_on_beep", "Power On Beep", CD(powerOnBeep)),
      onOff("mute_over_ride", "Mute Over Ride", CD(muteOverRide)),
      onOff("ptt_scan_clear", "PTT Scan Clear", CD(pttScanClear)),
      onOff("battery_save", "Battery Save", CD(batterySave)),
      listed("dcs_polarity", "DCS Polarity", CD(dcsPolarity), dcsPolarityList),
      text("paging_id_code", "Paging ID Code", K::code, CD(pagingIdCode)),
      text("answerback_code", "Answerback Code", K::shortCode, CD(answerbackCode)),
      time("first_tone_delay", "First Tone Delay", CD(firstToneDelay), 100, 1000, 50),
      time("dtmf_hold_time", "DTMF Hold Time", CD(dtmfHoldTime), 500, 5000, 500),
      text("ani_access_code", "ANI Access Code", K::dtmf, CD(aniAccessCode)),
      text("ani_disconnect_code", "ANI Disconnect Code", K::dtmf, CD(aniDisconnectCode)),
      text("otak_code", "OTAK Code", K::otakCode, CD(otakCode)),
  };
  static const char* const digits[kDtmfMemoryCount] = {"0", "1", "2", "3", "4",
                                                       "5", "6", "7", "8", "9"};
  static const char* const labels[kDtmfMemoryCount] = {
      "DTMF Memory 0", "DTMF Memory 1", "DTMF Memory 2", "DTMF Memory 3", "DTMF Memory 4",
      "DTMF Memory 5", "DTMF Memory 6", "DTMF Memory 7", "DTMF Memory 8", "DTMF Memory 9"};
  // The memories lie end to end, so memory 3 starts three text sizes after memory 0.
  for (int n = 0; n < kDtmfMemoryCount; ++n)
    t.push_back(text(digits[n], labels[n], K::dtmf, CD(dtmfMemory) + std::size_t(n) * kDtmfTextSize,
                     "dtmf_memory"));
  // Having no group, this entry ends the DTMF memory map before the cloning channel's begins.
  t.push_back(listed("otak", "OTAK", CD(otak), otakList));
  const char* cc = "cloning_channel";
  t.push_back(frequency("rx_frequency", "RX Frequency", CC(rxFrequency), CC(rxChannelStep), cc));
  t.push_back(listed("rx_channel_step", "RX Channel Step", CC(rxChannelStep), channelStepList, cc));
  t.push_back(frequency("tx_frequency", "TX Frequency", CC(txFrequency), CC(txChannelStep), cc));
  t.push_back(listed("tx_channel_step", "TX Channel Step", CC(txChannelStep), channelStepList, cc));
  t.push_back(listed("rf_if", "RF IF", CC(rfIf), rfIfList, cc));
  t.push_back(listed("channel_separation", "Channel Separation", CC(channelSeparation),
                     channelSeparationList, cc));
  t.push_back(onOff("mpu_clock_shift", "MPU Clock Shift", CC(mpuClockShift), cc));
  return t;
}

// Each tone type stands before its tone code. A record filled in table order then has the type in
// place when parseField looks up the code.
std::vector<FieldSpec> makeChannel() {
  return {
      frequency("rx_frequency", "RX Frequency", CH(rxFrequency), CH(rxChannelStep)),
      listed("rx_channel_step", "RX Channel Step", CH(rxChannelStep), channelStepList),
      frequency("tx_frequency", "TX Frequency", CH(txFrequency), CH(txChannelStep)),
      listed("tx_channel_step", "TX Channel Step", CH(txChannelStep), channelStepList),
      listed("rf_if", "RF IF", CH(rfIf), rfIfList),
      listed("channel_separation", "Channel Separation", CH(channelSeparation),
             channelSeparationList),
      listed("rx_tone_type", "RX Tone Type", CH(rxToneType), toneTypeList),
      toneCode("rx_tone_code", "RX Tone Code", CH(rxToneCode), CH(rxToneType)),
      listed("tx_tone_type", "TX Tone Type", CH(txToneType), toneTypeList),
      toneCode("tx_tone_code", "TX Tone Code", CH(txToneCode), CH(txToneType)),
      onOff("busy_lockout", "Busy Lockout", CH(busyLockout)),
      listed("tone_lockout", "Tone Lockout", CH(toneLockout), toneLockoutList),
      listed("ani_transmit_sequence", "ANI Transmit Sequence", CH(aniTransmitSequence),
             aniTransmitSequenceList),
      listed("selective_call_type", "Selective Call Type", CH(selectiveCallType),
             selectiveCallTypeList),
      spreadsheetCode("code_squelch_no", "Code Squelch No.", CH(codeSquelchNo)),
      onOff("trunking", "Trunking", CH(trunking)),
      onOff("scan_memory", "Scan Memory", CH(scanMemory)),
      onOff("priority_channel", "Priority Channel", CH(priorityChannel)),
      onOff("mpu_clock_shift", "MPU Clock Shift", OF(mpuClockShift)),
      onOff("tx_high_power_inhibit", "TX High Power Inhibit", OF(txHighPowerInhibit)),
      listed("tx_timeout_timer", "TX Timeout Timer", OF(txTimeoutTimer), txTimeoutTimerList),
      listed("tx_inhibit_timer", "TX Inhibit Timer", OF(txInhibitTimer), txInhibitTimerList),
      listed("talk_around_type", "Talk Around Type", OF(talkAroundType), talkAroundTypeList),
      listed("tx_hold_time", "TX Hold Time", OF(txHoldTime), txHoldTimeList),
      onOff("scrambler", "Scrambler", OF(scrambler)),
      onOff("paging_answerback", "Paging Answerback", OF(pagingAnswerback)),
  };
}

// The size is that of the whole field with its closing null. Kinds stored as numbers give 0.
std::size_t textSize(FieldKind kind) {
  switch (kind) {
    case K::frequency:
      return kFrequencyTextSize;
    case K::code:
    case K::shortCode:
      return kDigitsTextSize;
    case K::dtmf:
      return kDtmfTextSize;
    case K::otakCode:
      return kOtakCodeSize;
    default:
      return 0;
  }
}

const char* bytesOf(const void* rec, std::size_t at) { return static_cast<const char*>(rec) + at; }

// Copying the bytes out avoids reading through a pointer of the wrong type or alignment. wide
// selects four bytes instead of two.
int readInt(const void* rec, std::size_t at, bool wide) {
  if (wide) {
    std::int32_t v;
    std::memcpy(&v, bytesOf(rec, at), sizeof v);
    return v;
  }
  std::int16_t v;
  std::memcpy(&v, bytesOf(rec, at), sizeof v);
  return v;
}

// The kind must be one with a text size, since size - 1 would wrap round at 0. A text that is too
// long is cut to leave room for the null.
void setText(const FieldSpec& f, void* rec, const std::string& s) {
  char* field = static_cast<char*>(rec) + f.offset;
  const std::size_t size = textSize(f.kind);
  // Clearing the whole field first removes the tail of a longer old text and supplies the closing
  // null.
  std::memset(field, 0, size);
  std::memcpy(field, s.data(), s.size() < size ? s.size() : size - 1);
}

// The cast matters: tolower is undefined for the negative values a plain char can hold.
std::string lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string trim(const std::string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
  return s.substr(a, b - a);
}

// Error messages quote at most 40 characters of the input.
std::string quoted(const std::string& s) { return quotedText(s, 40); }

// "one of Lower, Upper"; long lists by their ends.
std::string listPhrase(const ValueList& list) {
  // Lists are recognised by address, so this works only with the shared list objects, not with
  // copies of them.
  if (&list == &dcsCodeList) return "a DCS code (023 .. 754)";
  if (&list == &ctcssToneList) return "a CTCSS tone (67.0Hz .. 254.1Hz)";
  if (&list == &noToneList) return "Tone off (the tone type is Disable)";
  std::string s = "one of ";
  // Beyond eight items only the first two and the last are named.
  if (list.count > 8)
    return s + list.items[0] + ", " + list.items[1] + " .. " + list.items[list.count - 1];
  for (int i = 0; i < list.count; ++i) s += (i ? ", " : "") + std::string(list.items[i]);
  return s;
}

// Case and outer blanks do not count. The result is the index to store, or -1 when no item
// matches.
int findInList(const ValueList& list, const std::string& text) {
  const std::string want = lower(trim(text));
  for (int i = 0; i < list.count; ++i)
    if (lower(list.items[i]) == want) return i;
  return -1;
}

// strchr also finds the set's own closing null, so a null character in the text has to be refused
// separately. An empty text passes.
bool allOf(const std::string& s, const char* set) {
  for (char c : s)
    if (!std::strchr(set, c) || c == '\0') return false;
  return true;
}

// Uses the same test as allOf, to name the culprit in a message; a character that does not print
// is given as its byte number.
std::string firstNotIn(const std::string& s, const char* set) {
  for (char c : s)
    if (!std::strchr(set, c) || c == '\0') {
      if (std::isprint(static_cast<unsigned char>(c))) return std::string("\"") + c + "\"";
      char buf[16];
      std::snprintf(buf, sizeof buf, "byte 0x%02X", static_cast<unsigned char>(c));
      return buf;
    }
  return "";
}

// A three-digit code that a spreadsheet read as a number and saved without its leading zeros
// (023 as 23, 000 as 0) is the code it was.
std::string restoredCode(const std::string& text) {
  // "7" becomes "007". Empty texts, texts of three or more characters and anything with a
  // non-digit come back unchanged, for the caller to judge.
  if (text.empty() || text.size() >= 3 || !allOf(text, "0123456789")) return text;
  return std::string(3 - text.size(), '0') + text;
}

// The sets differ only in the blank at the end, which DTMF texts may hold and the OTAK code may
// not.
const char kDtmfWithPause[] = "0123456789ABCD*# ";
const char kDtmfNoPause[] = "0123456789ABCD*#";

// Only a to d are raised, as these are the only letters in the DTMF sets.
std::string upperDtmf(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'd') c = char(c - 'a' + 'A');
  return s;
}

}  // namespace

// The table is built on the first call and kept until the program ends, so references to it and
// its entries stay valid. channelFields works the same way.
const std::vector<FieldSpec>& commonFields() {
  static const std::vector<FieldSpec> t = makeCommon();
  return t;
}

const std::vector<FieldSpec>& channelFields() {
  static const std::vector<FieldSpec> t = makeChannel();
  return t;
}

// Times take 32 bits in the record, the other number kinds 16. setFieldInt must make the same
// choice, or it would overwrite the neighbouring field.
int fieldInt(const FieldSpec& f, const void* rec) {
  return readInt(rec, f.offset, f.kind == K::time);
}

void setFieldInt(const FieldSpec& f, void* rec, int value) {
  char* at = static_cast<char*>(rec) + f.offset;
  if (f.kind == K::time) {
    const std::int32_t v = value;
    std::memcpy(at, &v, sizeof v);
  } else {
    // The value must fit in 16 bits; list indexes and the flags 0 and 1 do.
    const std::int16_t v = std::int16_t(value);
    std::memcpy(at, &v, sizeof v);
  }
}

std::string fieldString(const FieldSpec& f, const void* rec) {
  const char* field = bytesOf(rec, f.offset);
  // strnlen stops at the field's end, so a field filled to its last byte without a null is not
  // read past.
  return std::string(field, strnlen(field, textSize(f.kind)));
}

bool isTextField(const FieldSpec& f) {
  return f.kind == K::code || f.kind == K::shortCode || f.kind == K::dtmf || f.kind == K::otakCode;
}

// A number outside its list, or a flag other than 0 and 1, is shown as the bare number. parseField
// takes only the proper words, so such a text does not read back in.
std::string fieldText(const FieldSpec& f, const void* rec) {
  switch (f.kind) {
    case K::onOff: {
      const int v = fieldInt(f, rec);
      return v == 0 ? "false" : v == 1 ? "true" : std::to_string(v);
    }
    case K::list: {
      const int v = fieldInt(f, rec);
      const char* s = f.list->at(v);
      return s ? s : std::to_string(v);
    }
    case K::toneCode: {
      const int v = fieldInt(f, rec);
      // The list comes from this record's own tone type, so changing the type alone changes the
      // text of the same stored code.
      const char* s = toneCodeList(readInt(rec, f.companion, false)).at(v);
      return s ? s : std::to_string(v);
    }
    case K::time:
      return std::to_string(fieldInt(f, rec)) + "msec";
    default:
      return fieldString(f, rec);
  }
}

// Reads a frequency in MHz into units of 10 Hz, working on digits throughout so that no rounding
// creeps in. "146.025" splits into 146 and 02500. *units is written only on success.
bool readFrequencyText(const std::string& raw, long long* units) {
  std::string s = trim(raw);
  // The second trim removes the blank before the unit, as in "146.52 MHz".
  if (s.size() >= 3 && lower(s.substr(s.size() - 3)) == "mhz") s = trim(s.substr(0, s.size() - 3));
  // An exponent ("1.4652e2") moves the point; the digits stay exact.
  long exponent = 0;
  const std::size_t e = s.find_first_of("eE");
  if (e != std::string::npos) {
    std::string digits = s.substr(e + 1);
    const bool negative = !digits.empty() && digits[0] == '-';
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.erase(0, 1);
    // Four digits at most keep stol in range and limit how many zeros the shift below can add.
    if (digits.empty() || digits.size() > 4 || !allOf(digits, "0123456789")) return false;
    exponent = std::stol(digits) * (negative ? -1 : 1);
    s.erase(e);
  }
  const std::size_t point = s.find('.');
  std::string whole = s.substr(0, point);
  std::string fraction = point == std::string::npos ? "" : s.substr(point + 1);
  // ".5" and "5." are accepted, but a point alone or an empty text is not.
  if (whole.empty() && fraction.empty()) return false;
  if (!allOf(whole, "0123456789") || !allOf(fraction, "0123456789")) return false;
  if (exponent > 0) {
    // Padding makes sure there are enough digits to move: "1.4652e2" has 1 and 4652, and moving
    // two digits gives 146 and 52.
    fraction.resize(std::max(fraction.size(), std::size_t(exponent)), '0');
    whole += fraction.substr(0, std::size_t(exponent));
    fraction.erase(0, std::size_t(exponent));
  } else if (exponent < 0) {
    // Zeros in front make sure there are enough digits to move right: "14652e-2" becomes 0014652,
    // then 00146 and 52. Adding the converted negative exponent wraps round and so subtracts.
    whole.insert(0, std::size_t(-exponent), '0');
    fraction.insert(0, whole.substr(whole.size() + std::size_t(exponent)));
    whole.erase(whole.size() + std::size_t(exponent));
    if (whole.empty()) whole = "0";
  }
  // More decimals than the field holds are taken only when they say nothing.
  while (fraction.size() > 5 && fraction.back() == '0') fraction.pop_back();
  // "146.025000" has lost its last zero by now and passes; "146.123456" is refused, not rounded.
  if (fraction.size() > 5) return false;
  std::size_t lead = 0;
  while (lead + 1 < whole.size() && whole[lead] == '0') ++lead;
  // Leading zeros are not counted, so "00146" passes while "1460" does not.
  if (whole.size() - lead > 3) return false;
  long long mhz = 0, tens = 0;
  for (std::size_t i = lead; i < whole.size(); ++i) mhz = mhz * 10 + (whole[i] - '0');
  // The fraction is filled up to five digits so that its number counts 10 Hz units: "52" becomes
  // 52000.
  fraction.resize(5, '0');
  for (char c : fraction) tens = tens * 10 + (c - '0');
  *units = mhz * kTenHzPerMHz + tens;
  return true;
}

// Returns an empty string on success, else the reason in words. The record is written only after
// every check has passed, so a refused text leaves the old value in place.
std::string parseField(const FieldSpec& f, const std::string& text, void* rec) {
  switch (f.kind) {
    case K::onOff: {
      const std::string v = lower(trim(text));
      if (v != "true" && v != "false") return quoted(text) + " is not true or false";
      setFieldInt(f, rec, v == "true");
      return "";
    }
    case K::list: {
      const int i = findInList(*f.list, text);
      if (i < 0) return quoted(text) + " is not " + listPhrase(*f.list);
      setFieldInt(f, rec, i);
      return "";
    }
    case K::toneCode: {
      // The type is taken from the record as it stands, so a new tone type must already be stored
      // there.
      const ValueList& list = toneCodeList(readInt(rec, f.companion, false));
      // Only DCS codes get their lost zeros back: "23" finds 023. Under the other lists the text
      // is looked up as given.
      const int i = findInList(list, &list == &dcsCodeList ? restoredCode(text) : text);
      if (i < 0) return quoted(text) + " is not " + listPhrase(list);
      setFieldInt(f, rec, i);
      return "";
    }
    case K::time: {
      std::string v = lower(trim(text));
      if (v.size() > 4 && v.compare(v.size() - 4, 4, "msec") == 0)
        v = trim(v.substr(0, v.size() - 4));
      const std::string grid = "one of " + std::to_string(f.min) + "msec, " +
                               std::to_string(f.min + f.step) + "msec .. " + std::to_string(f.max) +
                               "msec";
      // The limit of six digits keeps stoi from overflowing.
      if (v.empty() || v.size() > 6 || !allOf(v, "0123456789"))
        return quoted(text) + " is not " + grid;
      const int ms = std::stoi(v);
      // The grid starts at the minimum. With 500, 5000 and 500, a time of 1500 is 1000 past the
      // start and fits; 1700 leaves 200 over and is refused.
      if (ms < f.min || ms > f.max || (ms - f.min) % f.step != 0)
        return quoted(text) + " is not " + grid;
      setFieldInt(f, rec, ms);
      return "";
    }
    case K::frequency: {
      long long units = 0;
      if (!readFrequencyText(text, &units))
        return quoted(text) + " is not a frequency in MHz with at most five decimals";
      // Zero is let through although it lies outside the range.
      if (units != 0 && !inFrequencyRange(units))
        return quoted(text) + " is outside 100.0000 - 519.9950MHz";
      // The text is written anew from the number, so "146.52 MHz" and "1.4652e2" are stored alike.
      char out[kFrequencyTextSize];
      frequencyToText(units, out);
      setText(f, rec, out);
      return "";
    }
    case K::code:
    case K::shortCode: {
      // No trimming here: a blank beside the digits makes the code invalid.
      const std::string code = f.zerosMayBeLost ? restoredCode(text) : text;
      if (!code.empty() && (code.size() != 3 || !allOf(code, "0123456789")))
        return quoted(text) + " is not three digits";
      // An empty code is stored as "000", but an empty short code stays empty.
      setText(f, rec, code.empty() && f.kind == K::code ? "000" : code);
      return "";
    }
    case K::dtmf:
    case K::otakCode: {
      // The text is not trimmed, since a blank is a DTMF character and counts towards the length.
      const std::string v = upperDtmf(text);
      const char* set = f.kind == K::dtmf ? kDtmfWithPause : kDtmfNoPause;
      // One byte of the field is kept for the closing null.
      const std::size_t room = textSize(f.kind) - 1;
      if (!allOf(v, set))
        return quoted(text) + " holds " + firstNotIn(v, set) +
               (f.kind == K::dtmf ? ", not a DTMF character (0-9, A-D, *, # or blank)"
                                  : ", not a DTMF character (0-9, A-D, * or #)");
      if (v.size() > room)
        return quoted(text) + " is longer than " + std::to_string(room) + " characters";
      setText(f, rec, v);
      return "";
    }
  }
  // Reached only with a kind that no case above handles.
  return "cannot be read";
}

// Comparing the shown texts ignores leftover bytes behind a text's null, which a byte comparison
// would count. blankRec must be a record of the same type as rec.
bool fieldIsBlank(const FieldSpec& f, const void* rec, const void* blankRec) {
  return fieldText(f, rec) == fieldText(f, blankRec);
}

std::string quotedText(const std::string& text, std::size_t maxShown) {
  std::string out = "\"";
  std::size_t shown = 0;
  for (char c : text) {
    // A limit of 0 shows the whole text. The limit counts characters of the input, so an escape
    // such as \x0A uses up one, not four.
    if (maxShown && shown++ == maxShown) {
      out += "...";
      break;
    }
    const auto b = static_cast<unsigned char>(c);
    // The backslash is escaped as well, so a real one cannot be taken for the start of an escape.
    if (b < 0x20 || b >= 0x7F || c == '\\') {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", b);
      out += buf;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Unlike quotedText, this adds no quotes, cuts nothing and leaves a backslash as it is.
std::string printableText(const std::string& text) {
  std::string out;
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b >= 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", b);
      out += buf;
    } else {
      out += c;
    }
  }
  return out;
}

// Two digits at least, so channel 5 is "channel 05" and the names line up.
std::string channelName(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "channel %02d", n);
  return buf;
}

}  // namespace tessaly
