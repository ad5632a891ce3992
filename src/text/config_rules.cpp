/*
 * Checks finished Common Data and channel records against rules that span several fields, and
 * returns what it finds instead of reporting it. The checks look fields up in the field tables and
 * read the record through them; each problem points back into the table, which lets a caller tie
 * it to a column or line. An RX Frequency that reads as 0 means not set up, and this decides
 * whether a channel is held to its blank values or to the step grids.
 */
#include "text/config_rules.h"

#include <cstring>

#include "controls_core/frequency_math.h"
#include "data/kve_data.h"

namespace tessaly {
namespace {

// Key and group must both match, the default being the empty group. The grid checks dereference
// the result at once, so the keys they ask for must stay in the tables.
const FieldSpec* find(const std::vector<FieldSpec>& table, const char* key,
                      const char* group = "") {
  for (const FieldSpec& f : table)
    if (std::strcmp(f.key, key) == 0 && std::strcmp(f.group, group) == 0) return &f;
  return nullptr;
}

TenHz frequencyOf(const FieldSpec& f, const void* rec) {
  return frequencyFromText(static_cast<const char*>(rec) + f.offset, kFrequencyTextSize);
}

void checkGrid(const FieldSpec& freq, const FieldSpec& step, const void* rec,
               std::vector<RuleProblem>& out) {
  const TenHz units = frequencyOf(freq, rec);
  const int index = fieldInt(step, rec);
  // A frequency of 0 or a step index outside the list gives no grid to check against; this also
  // keeps at() below to indexes the list contains.
  if (units == 0 || !channelStepList.contains(index)) return;
  if (!isOnStep(units, index))
    out.push_back(
        {&freq, true, std::string("is not on the ") + channelStepList.at(index) + " grid", &step});
}

// While the RX Frequency is not set up, every field but the RX Channel Step keeps its blank.
void checkBlank(const std::vector<FieldSpec>& table, const char* group, const void* rec,
                const void* blank, std::vector<RuleProblem>& out) {
  const FieldSpec* rx = find(table, "rx_frequency", group);
  for (const FieldSpec& f : table) {
    if (std::strcmp(f.group, group) != 0) continue;
    if (std::strcmp(f.key, "rx_frequency") == 0 || std::strcmp(f.key, "rx_channel_step") == 0)
      continue;
    if (!fieldIsBlank(f, rec, blank))
      out.push_back({&f, false,
                     "a channel without rx_frequency must keep " +
                         std::string(isTextField(f) ? "\"" : "") + fieldText(f, blank) +
                         (isTextField(f) ? "\"" : ""),
                     rx});
  }
}

}  // namespace

bool channelSetUp(const ChannelData& channel) {
  return frequencyFromText(channel.rxFrequency) != 0;
}

std::vector<RuleProblem> checkCommon(const CommonData& common) {
  const auto& t = commonFields();
  std::vector<RuleProblem> out;
  // strnlen stays inside the array even when the code fills it without a terminator. A code of 5
  // characters is blamed on otak_code whatever otak is; with no code, a nonzero otak is blamed.
  const std::size_t codeLength = strnlen(common.otakCode, sizeof common.otakCode);
  if (codeLength != 0 && codeLength != 8)
    out.push_back({find(t, "otak_code"), true, "is not 8 characters"});
  else if (common.otak != 0 && codeLength != 8)
    out.push_back({find(t, "otak"), false,
                   std::string(otakList.at(common.otak) ? otakList.at(common.otak) : "this") +
                       " needs an otak_code of 8 characters",
                   find(t, "otak_code")});

  const char* cc = "cloning_channel";
  if (frequencyFromText(common.cloningChannel.rxFrequency) == 0) {
    // The blank must be a whole CommonData because the table's offsets count from its start; only
    // the cloning channel differs from the record under test.
    CommonData blank = common;
    blank.cloningChannel = blankCloningChannel();
    checkBlank(t, cc, &common, &blank, out);
  } else {
    checkGrid(*find(t, "rx_frequency", cc), *find(t, "rx_channel_step", cc), &common, out);
    checkGrid(*find(t, "tx_frequency", cc), *find(t, "tx_channel_step", cc), &common, out);
  }
  return out;
}

std::vector<RuleProblem> checkChannel(const ChannelData& channel) {
  const auto& t = channelFields();
  std::vector<RuleProblem> out;
  if (!channelSetUp(channel)) {
    const ChannelData blank = blankChannel();
    checkBlank(t, "", &channel, &blank, out);
    return out;
  }
  checkGrid(*find(t, "rx_frequency"), *find(t, "rx_channel_step"), &channel, out);
  checkGrid(*find(t, "tx_frequency"), *find(t, "tx_channel_step"), &channel, out);
  // Type 2 is Code Squelch: a number other than 000 needs it, and the next rule bars it together
  // with an ANI sequence.
  if (std::strcmp(channel.codeSquelchNo, "000") != 0 && channel.selectiveCallType != 2)
    out.push_back({find(t, "code_squelch_no"), true, "needs selective_call_type Code Squelch",
                   find(t, "selective_call_type")});
  if (channel.selectiveCallType == 2 && channel.aniTransmitSequence != 0) {
    const char* ani = aniTransmitSequenceList.at(channel.aniTransmitSequence);
    out.push_back({find(t, "selective_call_type"), false,
                   std::string("Code Squelch cannot be used with ani_transmit_sequence ") +
                       (ani ? ani : "set"),
                   find(t, "ani_transmit_sequence")});
  }
  return out;
}

}  // namespace tessaly

namespace tessaly {
// No field is passed over here, the RX Channel Step included, whereas checkBlank skips it.
bool channelIsBlank(const ChannelData& channel) {
  const ChannelData blank = blankChannel();
  for (const FieldSpec& f : channelFields())
    if (!fieldIsBlank(f, &channel, &blank)) return false;
  return true;
}
}  // namespace tessaly
