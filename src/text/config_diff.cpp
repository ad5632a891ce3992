/*
 * Two configurations are compared by walking the field tables and setting the shown text of each
 * field side by side. configDifferenceList collects the differing parts, and the configDifferences
 * functions only turn them into lines. Common fields come first, then the channels by number, then
 * the current channel.
 */
#include "text/config_diff.h"

#include <cstring>

#include "text/config_fields.h"
#include "text/config_rules.h"

namespace tessaly {
namespace {

std::string shown(const FieldSpec& f, const void* rec, bool radio) {
  std::string text = fieldText(f, rec);
  if (!isTextField(f)) return text;
  // The blanks go before the texts are compared, so "12 " and "12" are equal for a radio.
  if (radio && f.kind == FieldKind::dtmf)
    while (!text.empty() && text.back() == ' ') text.pop_back();
  return quotedText(text);
}

// a and b must both be records of the type whose offsets the table holds.
void compare(const std::vector<FieldSpec>& table, const void* a, const void* b,
             const std::string& section, const DiffScope& scope,
             std::vector<ConfigDifference>& out) {
  for (const FieldSpec& f : table) {
    if (scope.radio && std::strcmp(f.key, "trunking") == 0) continue;
    // Texts are compared, not stored numbers: a tone code is worded by its own record's tone type,
    // so one number under two types can differ here.
    const std::string x = shown(f, a, scope.radio), y = shown(f, b, scope.radio);
    if (x == y) continue;
    // The common table also holds the cloning channel's fields; their group tells them apart.
    const std::string where =
        std::strcmp(f.group, "cloning_channel") == 0 ? "cloning channel" : section;
    out.push_back({where, f.label, x, y});
  }
}

}  // namespace

std::string ConfigDifference::line() const {
  return where + "  " + field + "  " + from + " -> " + to;
}

std::vector<ConfigDifference> configDifferenceList(const TKVEData& a, const TKVEData& b,
                                                   const DiffScope& scope) {
  std::vector<ConfigDifference> out;
  if (scope.common) compare(commonFields(), &a.commonData, &b.commonData, "common", scope, out);
  for (int n = 0; n < kChannelCount; ++n) {
    const ChannelData& x = a.systemData.channel[n];
    const ChannelData& y = b.systemData.channel[n];
    const bool setX = channelSetUp(x), setY = channelSetUp(y);
    if (setX != setY) {
      out.push_back({channelName(n), "Channel", setX ? "set up" : "not set up",
                     setY ? "set up" : "not set up"});
      // The one line stands for the whole channel, so its fields are not listed as well.
      continue;
    }
    // Both sides agree here, so testing setX covers y too. Outside radio scope, the fields of two
    // channels not set up are still compared.
    if (!setX && scope.radio) continue;
    compare(channelFields(), &x, &y, channelName(n), scope, out);
  }
  // No field table holds the current channel, so it is compared by hand.
  if (scope.common && !scope.radio && a.systemData.currentChannel != b.systemData.currentChannel)
    out.push_back({"system", "Current Channel", std::to_string(a.systemData.currentChannel),
                   std::to_string(b.systemData.currentChannel)});
  return out;
}

std::vector<std::string> configDifferences(const TKVEData& a, const TKVEData& b,
                                           const DiffScope& scope) {
  std::vector<std::string> lines;
  for (const ConfigDifference& d : configDifferenceList(a, b, scope)) lines.push_back(d.line());
  return lines;
}

std::vector<std::string> configDifferences(const TKVEData& a, const TKVEData& b) {
  return configDifferences(a, b, DiffScope{});
}

std::vector<std::string> configDifferencesForRadio(const TKVEData& a, const TKVEData& b) {
  DiffScope scope;
  scope.radio = true;
  return configDifferences(a, b, scope);
}

}  // namespace tessaly
