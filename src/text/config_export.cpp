/*
 * A configuration is written out as YAML or as a CSV channel table, both driven by the field
 * tables and by fieldText for the values. emitFields nests the grouped fields and emitValue
 * chooses how each value is quoted. The CSV header and rows walk the same channel table, which
 * keeps their columns in step.
 */
#include "text/config_export.h"

#include <yaml-cpp/yaml.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "text/config_fields.h"
#include "text/config_rules.h"
#include "text/csv.h"

namespace tessaly {
namespace {

const char kFirstLine[] =
    "# ZQ481V/U configuration as text; \"zq481 import\" makes a data file of it.\n";

// A damaged file's odd bytes as \x7f, \xe9: each byte from 0x80 up is handed to the emitter as
// the character of that number, which it then escapes, so the text shows what the file held.
std::string asLatin1(const std::string& bytes) {
  std::string out;
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out += c;
    } else {
      // The two bytes are the UTF-8 form of that character: 0xE9 becomes 0xC3 0xA9.
      out += char(0xC0 | (b >> 6));
      out += char(0x80 | (b & 0x3F));
    }
  }
  return out;
}

// In a CSV cell, where no escape exists, the same spelling as plain text.
std::string escapedCell(const std::string& text) {
  std::string out;
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F) {
      out += c;
      continue;
    }
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\x%02x", b);
    out += buf;
  }
  return out;
}

// An empty text counts as all digits.
bool allDigits(const std::string& s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

void emitValue(YAML::Emitter& out, const FieldSpec& f, const void* rec) {
  const std::string text = fieldText(f, rec);
  // A flag holding another number, such as 2, arrives here as "2" and is written as a quoted text
  // instead of a YAML boolean.
  if (f.kind == FieldKind::onOff && (text == "true" || text == "false")) {
    out << (text == "true");
  } else if (isTextField(f) || text.empty() || allDigits(text)) {
    // Digit texts stay texts for every reader (023 is octal to some).
    out << YAML::DoubleQuoted << asLatin1(text);
  } else {
    out << text;
  }
}

// A group's map opens when the group name changes and closes at the next change. Fields of one
// group must therefore stand together in the table, or the same key would be written twice.
void emitFields(YAML::Emitter& out, const std::vector<FieldSpec>& table, const void* rec) {
  const char* group = "";
  for (const FieldSpec& f : table) {
    if (std::strcmp(f.group, group) != 0) {
      if (*group) out << YAML::EndMap;
      group = f.group;
      if (*group) out << YAML::Key << group << YAML::Value << YAML::BeginMap;
    }
    out << YAML::Key << f.key << YAML::Value;
    emitValue(out, f, rec);
  }
  // The table may end inside a group, as the common one does with the cloning channel, so the last
  // map is closed here.
  if (*group) out << YAML::EndMap;
}

}  // namespace

std::string exportYaml(const TKVEData& data) {
  YAML::Emitter out;
  // This makes the emitter escape the characters asLatin1 builds from bytes of 0x80 and up.
  out.SetOutputCharset(YAML::EscapeNonAscii);
  out << YAML::BeginMap;
  out << YAML::Key << "common" << YAML::Value << YAML::BeginMap;
  emitFields(out, commonFields(), &data.commonData);
  out << YAML::EndMap;

  bool any = false;
  // This must be known before the map is begun, since the flow style applies to the map that
  // follows.
  for (const ChannelData& c : data.systemData.channel) any = any || !channelIsBlank(c);
  out << YAML::Key << "channels" << YAML::Value;
  if (!any) out << YAML::Flow;  // "channels: {}"
  out << YAML::BeginMap;
  for (int n = 0; n < kChannelCount; ++n) {
    const ChannelData& c = data.systemData.channel[n];
    // Channels keep their own numbers as keys, so a skipped blank channel leaves a gap and does
    // not shift the later ones.
    if (channelIsBlank(c)) continue;
    out << YAML::Key << n << YAML::Value << YAML::BeginMap;
    emitFields(out, channelFields(), &c);
    out << YAML::EndMap;
  }
  out << YAML::EndMap;
  out << YAML::Key << "current_channel" << YAML::Value << data.systemData.currentChannel;
  out << YAML::EndMap;
  // The text belongs to the emitter, so it is copied into the result before out goes away.
  return kFirstLine + std::string(out.c_str()) + "\n";
}

std::string csvHeader() {
  std::vector<std::string> names{"channel"};
  for (const FieldSpec& f : channelFields()) names.push_back(f.key);
  return csvRecord(names);
}

std::string exportCsv(const TKVEData& data) {
  std::string text = csvHeader();
  for (int n = 0; n < kChannelCount; ++n) {
    const ChannelData& c = data.systemData.channel[n];
    if (channelIsBlank(c)) continue;
    std::vector<std::string> row{std::to_string(n)};
    // Each cell is escaped first, so a control byte such as a line feed becomes \x0a and cannot
    // break the row.
    for (const FieldSpec& f : channelFields()) row.push_back(escapedCell(fieldText(f, &c)));
    text += csvRecord(row);
  }
  return text;
}

}  // namespace tessaly
