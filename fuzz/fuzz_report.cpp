// Any bytes as a data file, carried where the program takes its values: the radio image, the
// radio's answer read back, the form rules, the export, the diff and the printed report. Never
// a crash; the image keeps its cloning channel, what a radio gives back is stable through a
// further read and write, and the report keeps its 80-column lines.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "image/field_encodings.h"
#include "image/image_compare.h"
#include "image/image_map.h"
#include "image/radio_image.h"
#include "report/print_report.h"
#include "text/config_diff.h"
#include "text/config_export.h"
#include "text/config_rules.h"

namespace {

using namespace tessaly;

void checkReport(const TKVEData& data) {
  std::ostringstream out;
  if (printReport(out, data, true, true, 0, kChannelCount - 1) != ReportResult::complete)
    __builtin_trap();
  const std::string report = out.str();
  std::size_t from = 0;
  while (from < report.size()) {
    std::size_t end = report.find("\r\n", from);
    if (end == std::string::npos) end = report.size();
    std::string line = report.substr(from, end - from);
    if (!line.empty() && line[0] == '\f') line.erase(0, 1);
    if (line.size() > 80) __builtin_trap();
    from = end + 2;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static TKVEData file;
  file.reset();
  if (!file.readFromText(std::string(reinterpret_cast<const char*>(data), size))) return 0;

  checkCommon(file.commonData);
  for (const ChannelData& ch : file.systemData.channel) checkChannel(ch);
  exportYaml(file);
  exportCsv(file);
  if (!configDifferences(file, file).empty()) __builtin_trap();
  checkReport(file);

  // The image always carries the cloning channel's RX frequency. A value outside its list or
  // range reaches the image as the encoder makes it, so the radio's answer may differ from it
  // once (or lack a cloning RX and be refused); after that one round through a radio, reading
  // and writing again must change nothing.
  static RadioImage sent, once, twice;
  if (buildImage(&sent, file.commonData, file.systemData) != ImageResult::ok) return 0;
  if (isNotSet(sent.bytes + imagemap::kCloningRx)) __builtin_trap();
  static TKVEData radio;
  radio.reset();
  if (parseImage(&sent, &radio.commonData, &radio.systemData) != ImageResult::ok) __builtin_trap();
  checkReport(radio);
  if (buildImage(&once, radio.commonData, radio.systemData) != ImageResult::ok) return 0;
  radio.reset();
  if (parseImage(&once, &radio.commonData, &radio.systemData) != ImageResult::ok ||
      buildImage(&twice, radio.commonData, radio.systemData) != ImageResult::ok ||
      !compareWrittenBlocks(once, twice).matches())
    __builtin_trap();
  return 0;
}
