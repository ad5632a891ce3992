// The jobs on files alone: print, image, parse, check.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <vector>

#include "cli/batch_files.h"
#include "cli/batch_jobs.h"
#include "cli/batch_status.h"
#include "cli/json_output.h"
#include "messages/shown_text.h"
#include "messages/file_failure_text.h"
#include "image/frequency.h"
#include "messages/messages.h"
#include "messages/print_messages.h"
#include "report/print_job.h"
#include "report/print_report.h"
#include "report/system_printer.h"
#include "state/backup_store.h"

namespace tessaly {
namespace {

// Takes one or two decimal digits and nothing else, so n stays within 0 to 99 and cannot overflow.
// On a false return n may hold a partial value: "7x" leaves 7.
bool parseChannel(const std::string& text, int& n) {
  if (text.empty() || text.size() > 2) return false;
  n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  return true;
}

// The channels set up, as "0-3, 7, 12".
std::string channelList(const SystemData& system, int& count) {
  std::string list;
  count = 0;
  // -1 means that no run is open.
  int runStart = -1;
  // Goes one step beyond the last channel. There setUp is false without the array being read,
  // which closes a run that reaches the final channel.
  for (int i = 0; i <= kChannelCount; i++) {
    const bool setUp = i < kChannelCount && frequencyFromText(system.channel[i].rxFrequency) != 0;
    if (setUp) {
      count++;
      if (runStart < 0) runStart = i;
      continue;
    }
    if (runStart < 0) continue;
    if (!list.empty()) list += ", ";
    list += std::to_string(runStart);
    // Here i is the first channel after the run, so a run of 0 to 3 ends at i = 4 and gives "0-3",
    // while a lone 7 gets no dash.
    if (i - 1 > runStart) list += "-" + std::to_string(i - 1);
    runStart = -1;
  }
  return list;
}

// Uses the same test as channelList, a receive frequency other than zero, so the numbers in the
// JSON agree with the printed ranges.
std::vector<int> channelsSetUp(const SystemData& system) {
  std::vector<int> numbers;
  for (int i = 0; i < kChannelCount; i++)
    if (frequencyFromText(system.channel[i].rxFrequency) != 0) numbers.push_back(i);
  return numbers;
}

// Why a read failed, beyond the message the screen shows.
const char* readFailureDetail(int resultCode) {
  switch (resultCode) {
    case kveUnreadable:
      return msg::kDetailUnreadable;
    case kveDamaged:
      return msg::kDetailDamaged;
    case kveWrongModel:
      return msg::kDetailWrongModel;
    default:
      return nullptr;  // the message says it all
  }
}

}  // namespace

// Splits at the first dash: "5-12" gives 5 and 12, and "7" gives 7 for both. "5-" and "1-2-3" fail
// because what follows the dash is not a channel number. The outputs may have changed even when
// the answer is false.
bool parseChannelRange(const std::string& text, int& first, int& last) {
  const std::size_t dash = text.find('-');
  if (dash == std::string::npos) {
    if (!parseChannel(text, first)) return false;
    last = first;
    return true;
  }
  return parseChannel(text.substr(0, dash), first) && parseChannel(text.substr(dash + 1), last);
}

int batchPrint(const BatchEnvironment& env, const std::string& dataFile,
               const PrintRequest& request) {
  TKVEData data;
  if (!loadDataFile(dataFile, data)) return batchFailed;
  // Neither section asked for: the whole report, as the Print form first offers it.
  const bool common = request.common || !request.channels;
  // Here system stands for the channels section. Asking for channels alone gives common false and
  // system true; asking for both or neither gives both true.
  const bool system = request.channels || !request.common;
  // The requested range counts only when channels were asked for; otherwise all channels are
  // passed, whatever first and last hold.
  const int first = request.channels ? request.first : 0;
  const int last = request.channels ? request.last : kChannelCount - 1;

  if (request.output == "-") {
    if (printReport(std::cout, data, common, system, first, last) == ReportResult::complete)
      return batchOk;
    reportError(msg::kStandardOutput, msg::kCannotWriteFile);
    return batchFailed;
  }
  if (!request.output.empty()) {
    // The report is composed in memory first, so a failure while composing it leaves the output
    // file untouched.
    std::ostringstream report;
    if (printReport(report, data, common, system, first, last) != ReportResult::complete) {
      reportError(request.output, msg::kCannotWriteFile);
      return batchFailed;
    }
    return saveBytes(request.output, report.str()) ? batchOk : batchFailed;
  }

  SystemPrinter printer(env.state.settings.printer);
  switch (runPrintJob(
      printer, [] { return false; }, data, common, system, first, last)) {
    case PrintJobResult::printed:
      // The spooler's request id, for lpstat and cancel.
      if (!printer.message().empty()) std::printf("%s\n", shownText(printer.message()).c_str());
      return batchOk;
    // The callback above never answers true, so this result is reported as a printer that could
    // not be opened: either the spooler is missing or openFailure has the reason.
    case PrintJobResult::cancelled:
      reportError(msg::kPrinter, printer.spoolerMissing()
                                     ? kNoSpooler
                                     : withReason(msg::kDeviceAccessError, printer.openFailure()));
      break;
    case PrintJobResult::refused:
      reportError("printer", kPrintRefused + printer.message());
      break;
    case PrintJobResult::abandoned:
      reportError(msg::kPrinter, msg::kReportNotWhole);
      break;
  }
  return batchFailed;
}

int batchImage(const std::string& dataFile, const std::string& imageFile) {
  RadioImage image;
  if (!imageFromDataFile(dataFile, image)) return batchFailed;
  // The length is given explicitly because an image may hold zero bytes, which would end a C
  // string early.
  const std::string bytes(reinterpret_cast<const char*>(image.bytes), sizeof image.bytes);
  return saveBytes(imageFile, bytes) ? batchOk : batchFailed;
}

int batchParse(const BatchEnvironment& env, const std::string& imageFile,
               const std::string& dataFile) {
  std::string bytes;
  if (!readInputFile(imageFile, sizeof(RadioImage), bytes)) return batchFailed;
  // The size must match exactly: the copy below takes no more than bytes holds, so a short file
  // would not fill the image.
  if (bytes.size() != sizeof(RadioImage)) {
    reportNotAnImage(imageFile, bytes.size(), sizeof(RadioImage));
    return batchFailed;
  }
  RadioImage image;
  bytes.copy(reinterpret_cast<char*>(image.bytes), sizeof image.bytes);
  // The image is applied to the environment's defaults, and the data file is written only after
  // the conversion has succeeded.
  TKVEData data = env.defaults();
  if (!configurationFromImage(image, data)) return batchFailed;
  return saveDataFile(dataFile, data) ? batchOk : batchFailed;
}

// The status depends on reading the file and writing the answer, not on the findings: a file with
// no channels or no cloning frequency still gives batchOk.
int batchCheck(const std::string& dataFile, bool json) {
  TKVEData data;
  JsonDocument document{{"file", dataFile}};
  // The silent reader is used so that the reason is worded once, then sent both to standard error
  // and into the JSON.
  if (!readDataFile(dataFile, data)) {
    const char* detail = readFailureDetail(data.resultCode);
    // A file that cannot be opened is described by cannotReadText. Other failures take the
    // screen's message, with the detail in parentheses where readFailureDetail has one.
    const std::string reason =
        data.resultCode == kveCannotOpen
            ? cannotReadText(dataFile)
            : std::string(readFailureText(data.resultCode)) +
                  (detail ? std::string(" (") + detail + ")" : std::string());
    reportError(shownName(dataFile), reason);
    // A script that parses standard output gets a document here too, with "reads" false. The
    // status is batchFailed whether or not it could be printed.
    if (json) {
      document["reads"] = false;
      document["error"] = reason;
      printJson(document);
    }
    return batchFailed;
  }
  int count = 0;
  const std::string list = channelList(data.systemData, count);
  const bool cloningRxNotSet = frequencyFromText(data.commonData.cloningChannel.rxFrequency) == 0;
  if (json) {
    document["reads"] = true;
    document["channels"] = channelsSetUp(data.systemData);
    document["notes"] = JsonDocument::array();
    if (cloningRxNotSet) document["notes"].push_back(oneLine(msg::kCloningRxNotSet));
    return printJson(document) ? batchOk : batchFailed;
  }
  std::printf("%s: reads cleanly\n", shownText(shownName(dataFile)).c_str());
  std::printf("channels set up: %s (%d of %d)\n", count ? list.c_str() : "none", count,
              kChannelCount);
  if (cloningRxNotSet) std::printf("note: %s\n", oneLine(msg::kCloningRxNotSet).c_str());
  // The lines may still be in the buffer, so a write failure may first show at this flush; its
  // result decides the status.
  return std::fflush(stdout) == 0 ? batchOk : batchFailed;
}

int batchBackups(const BatchEnvironment& env, bool json) {
  const BackupPlace place = backupPlace(env.state.settings.backup);
  if (!place.enabled) {
    reportError("backups are off (BACKUP=off in the settings file)");
    return batchFailed;
  }
  // Rows are gathered before any is printed, because the column widths depend on all of them. The
  // readable flag tells a data file without channels from one that is missing or does not read.
  struct Row {
    BackupEntry entry;
    std::string when;
    std::string channels;  // what the last column says of them
    std::vector<int> numbers;
    bool readable = false;
  };
  std::vector<Row> rows;
  std::size_t kindWidth = 0, baseWidth = 0, countWidth = 0;
  for (const BackupEntry& e : listBackups(place.folder)) {
    Row row{e, "", "", {}, false};
    // "2026-12-22T093015" as "2026-12-22 09:30:15".
    const std::string& t = e.stamp;
    // Cuts by position: the date is the first 10 characters, the T at 10 is skipped, and the
    // time's digit pairs start at 11, 13 and 15. A stamp shorter than 15 characters would make
    // substr throw.
    row.when =
        t.substr(0, 10) + " " + t.substr(11, 2) + ":" + t.substr(13, 2) + ":" + t.substr(15, 2);
    TKVEData data;
    // Testing hasData first avoids trying to read a data file that the backup does not have.
    row.readable = e.hasData && data.read(place.folder + "/" + e.base + ".DAT");
    int count = 0;
    if (row.readable) {
      const std::string list = channelList(data.systemData, count);
      row.numbers = channelsSetUp(data.systemData);
      if (count) {
        row.channels = std::to_string(count);
        // Measured while the string holds only the digits, before the words and the list are
        // added.
        countWidth = std::max(countWidth, row.channels.size());
        row.channels += (count == 1 ? " channel: " : " channels: ") + list;
      }
    }
    kindWidth = std::max(kindWidth, e.kind.size());
    baseWidth = std::max(baseWidth, e.base.size());
    rows.push_back(std::move(row));
  }
  if (json) {
    JsonDocument document{{"folder", place.folder}, {"backups", JsonDocument::array()}};
    for (const Row& r : rows) {
      const std::string stem = place.folder + "/" + r.entry.base;
      // Absent parts become null instead of being left out, so each entry has the same keys. A
      // readable file without channels gives an empty array, not null.
      JsonDocument entry{{"time", r.when},
                         {"kind", r.entry.kind},
                         {"name", r.entry.base},
                         {"image", r.entry.hasImage ? JsonDocument(stem + ".bin") : nullptr},
                         {"data_file", r.entry.hasData ? JsonDocument(stem + ".DAT") : nullptr},
                         {"channels", r.readable ? JsonDocument(r.numbers) : nullptr}};
      document["backups"].push_back(std::move(entry));
    }
    return printJson(document) ? batchOk : batchFailed;
  }
  std::printf("backups in %s\n", shownText(place.folder).c_str());
  // The first space ends the count: with counts 7 and 12, countWidth is 2 and "7 channels" moves
  // right by 2 - 1 = 1 space. The difference cannot go below zero, as countWidth is the widest of
  // these counts.
  for (Row& r : rows) {
    // The counts line up at their last digit; the other texts start where the widest count does.
    if (r.channels.empty())
      r.channels = !r.entry.hasData ? "no data file"
                   : r.readable     ? "no channels"
                                    : "the data file does not read";
    else
      r.channels.insert(0, countWidth - r.channels.find(' '), ' ');
    // The casts are needed because a * width in printf takes an int, not a size_t.
    std::printf("%s  %-*s  %-*s  %s%s\n", r.when.c_str(), int(kindWidth), r.entry.kind.c_str(),
                int(baseWidth), r.entry.base.c_str(), r.channels.c_str(),
                r.entry.hasImage ? "" : " (no .bin)");
  }
  return std::fflush(stdout) == 0 ? batchOk : batchFailed;
}

}  // namespace tessaly
