#pragma once
// The rules the forms keep between fields, as checks on finished records: the step grid of the
// frequencies, the blank-channel rule, Code Squelch against Selective Call Type and ANI, the
// OTAK code, and one priority channel at most.
#include <string>
#include <vector>

#include "data/records.h"
#include "text/config_fields.h"

namespace tessaly {

struct RuleProblem {
  const FieldSpec* field;  // the field to blame
  bool showsValue;         // the message starts with the field's value, quoted
  std::string text;        // the rest, without the field's name
  // The other field the rule reads, if any: a rule on a field that could not be read says
  // nothing.
  const FieldSpec* uses = nullptr;
};

std::vector<RuleProblem> checkCommon(const CommonData& common);
std::vector<RuleProblem> checkChannel(const ChannelData& channel);

// A channel is set up when its RX Frequency is.
bool channelSetUp(const ChannelData& channel);

}  // namespace tessaly

namespace tessaly {
// Every field holds what reset gives it (a blank channel may still differ in its RX Channel
// Step, which the forms keep).
bool channelIsBlank(const ChannelData& channel);
}  // namespace tessaly
