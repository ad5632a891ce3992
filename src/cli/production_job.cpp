/*
 * Writes a series of radios from one base file, either one per roster unit or the same
 * configuration over and over, and keeps a record that lets a later run go on where this one
 * ended. The base, the roster, the backup names and the earlier record are checked before the
 * first radio is written. runProduction then decides which unit goes on which port and calls back
 * with each round, which is written directly on a single port or through runFleet on several.
 * Those threads share the record and the list of attempts, each behind its own mutex.
 */
#include "cli/production_job.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>

#include "cli/batch_files.h"
#include "cli/batch_status.h"
#include "cli/fleet_run.h"
#include "cli/interrupt_catcher.h"
#include "cli/json_output.h"
#include "cli/production_line.h"
#include "cli/production_record.h"
#include "cli/progress_meter.h"
#include "messages/messages.h"
#include "text/roster.h"

namespace tessaly {
namespace {

constexpr std::size_t kMaxRecord = std::size_t(64) << 20;
constexpr const char kUnitPlaceholder[] = "{unit}";
constexpr const char kPortPlaceholder[] = "{port}";

// One radio's configuration, as the roster makes it of the base.
struct Job {
  ProductionUnit unit;
  std::string values;  // for the record: "paging_id_code=107; answerback_code=007"
  TKVEData data;
  RadioImage image;
};

std::string replaced(std::string text, const std::string& placeholder, const std::string& by) {
  // The search goes on behind the inserted text, so a replacement that holds the placeholder
  // itself is not expanded again and cannot loop for ever. The placeholder must not be empty.
  for (std::size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + by.size()))
    text.replace(at, placeholder.size(), by);
  return text;
}

// A unit's name as part of a file name: what is not a letter, a digit, '.', '-' or '_' becomes
// '_', so that no name reaches into another folder.
std::string fileWord(const std::string& unit) {
  std::string word;
  for (char c : unit) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '.' || c == '-' || c == '_';
    // Byte by byte: "Truck 7" becomes "Truck_7", and a letter of two bytes in UTF-8 becomes two
    // '_'.
    word += plain ? c : '_';
  }
  return word == "." || word == ".." ? "_" : word;
}

bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// The record, appended to one whole line at a time, each on disk before the next radio.
class RecordFile {
 public:
  ~RecordFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool open(const std::string& path, bool empty) {
    path_ = path;
    fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
      reportError(path, msg::kCannotOpenFile);
      return false;
    }
    return !empty || append(recordHeader());
  }
  bool append(const std::string& line) {
    // No record was asked for: nothing to write counts as success.
    if (fd_ < 0) return true;
    // Held over the whole loop, as a line may take several writes and another port's line must not
    // land between them.
    const std::lock_guard<std::mutex> lock{mutex_};
    std::size_t done = 0;
    while (done < line.size()) {
      const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
      // A signal does not cut a line short: the rest is still written, and the stop comes between
      // rounds.
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += std::size_t(n);
    }
    if (done == line.size() && ::fdatasync(fd_) == 0) return true;
    reportError(path_, msg::kCannotWriteFile);
    // Never reset: production stops after the round in which a line was lost. broken() takes no
    // lock, so it is asked between rounds, when no thread appends.
    broken_ = true;
    return false;
  }
  bool broken() const { return broken_; }

 private:
  std::string path_;
  int fd_ = -1;
  std::mutex mutex_;
  bool broken_ = false;
};

// Passes everything on and keeps the name of the first backup the radio's reads were kept as.
class BackupNoted : public TransferProgress {
 public:
  explicit BackupNoted(TransferProgress& to) : to_(to) {}
  void begin(const std::string& title, int total) override { to_.begin(title, total); }
  void step() override { to_.step(); }
  void finish(const std::string& text) override { to_.finish(text); }
  void interrupt() override { to_.interrupt(); }
  void note(const std::string& text) override {
    static const std::string kBackup = "Backup: ";
    if (first.empty() && text.compare(0, kBackup.size(), kBackup) == 0)
      first = text.substr(kBackup.size());
    to_.note(text);
  }
  std::string first;

 private:
  TransferProgress& to_;
};

// One line of standard input, read a byte at a time so that the lines of later radios stay
// for them; false at its end or on a signal.
bool readOperatorLine(std::string& line) {
  line.clear();
  for (;;) {
    char c;
    const ssize_t n = ::read(STDIN_FILENO, &c, 1);
    // A wait broken by some other signal is taken up again; one of the caught signals ends it.
    if (n < 0 && errno == EINTR && !InterruptCatcher::interrupted()) continue;
    if (n <= 0) return !line.empty() && !InterruptCatcher::interrupted();
    if (c == '\n') return true;
    line += c;
  }
}

// The roster's units, each with its image; false with the problems said.
bool rosterJobs(const std::string& path, const TKVEData& base, std::vector<Job>& jobs) {
  std::string bytes;
  if (!readInputFile(path, kMaxConfigText, bytes)) return false;
  Roster roster;
  const std::vector<TextProblem> problems = importRoster(bytes, base, roster);
  reportTextProblems(path, problems);
  if (!problems.empty()) return false;
  bool ok = true;
  for (RosterUnit& u : roster.units) {
    Job job;
    job.unit.name = u.name;
    for (const auto& [column, value] : u.values) {
      // The same pairs in two forms: "paging_id_code 107, answerback_code 007" for the prompt,
      // "paging_id_code=107; answerback_code=007" for the record.
      job.unit.shown += (job.unit.shown.empty() ? "" : ", ") + column + " " + value;
      job.values += (job.values.empty() ? "" : "; ") + column + "=" + value;
    }
    job.data = std::move(u.data);
    const ImageResult built = buildImage(&job.image, job.data.commonData, job.data.systemData);
    if (built != ImageResult::ok) {
      const std::string where = path + ":" + std::to_string(u.line);
      reportError(
          where, built == ImageResult::cloningRxNotSet ? msg::kCloningRxNotSet : msg::kOutOfMemory);
      // The loop goes on, so that one run reports every unit whose image fails; jobs is then not
      // fit for use.
      ok = false;
    }
    jobs.push_back(std::move(job));
  }
  return ok;
}

// With a backup per radio, each unit needs a file of its own; false with the reason said.
bool checkBackupNames(const std::string& pattern, const std::vector<Job>& jobs) {
  if (pattern.empty()) return true;
  if (pattern.find(kUnitPlaceholder) == std::string::npos) {
    reportError("--backup",
                "radio after radio each radio needs a file of its own: put {unit} in the name ('" +
                    pattern + "' as 'OLD-{unit}.DAT')");
    return false;
  }
  std::map<std::string, std::string> owners;
  for (const Job& job : jobs) {
    const std::string word = fileWord(job.unit.name);
    // emplace leaves the first owner in place: "Truck 7" and "Truck_7" both give "Truck_7", and at
    // then names the earlier unit for the message.
    const auto [at, fresh] = owners.emplace(word, job.unit.name);
    if (fresh) continue;
    reportError("--backup", "units \"" + at->second + "\" and \"" + job.unit.name +
                                "\" would share the file '" +
                                replaced(pattern, kUnitPlaceholder, word) + "'");
    return false;
  }
  return true;
}

JsonDocument summaryJson(const ProductionSummary& s, bool verify,
                         const std::vector<RecordLine>& radios) {
  JsonDocument doc;
  doc["units"] = s.total;
  doc["succeeded"] = s.succeeded;
  doc["verify"] = verify;
  doc["radios"] = JsonDocument::array();
  // One entry per attempt, so a unit that failed and was tried again is here twice; the lists
  // below name a unit once.
  for (const RecordLine& r : radios)
    doc["radios"].push_back({{"time", r.time},
                             {"unit", r.unit},
                             {"port", r.port},
                             {"result", r.result},
                             {"values", r.values},
                             {"backup", r.backup}});
  doc["failed"] = JsonDocument::array();
  for (const auto& [unit, message] : s.failed)
    doc["failed"].push_back({{"unit", unit}, {"message", message}});
  doc["not_verified"] = s.notVerified;
  doc["left"] = s.left;
  doc["stopped"] = s.stopped;
  doc["interrupted"] = s.interrupted;
  return doc;
}

}  // namespace

int runProductionJob(const std::string& dataFile, const std::string& backupPattern,
                     const RadioJobOptions& options, RadioStation& station) {
  TKVEData base;
  if (!loadDataFile(dataFile, base)) return batchFailed;
  std::vector<Job> jobs;
  if (!options.roster.empty()) {
    if (!rosterJobs(options.roster, base, jobs)) return batchUsage;
  } else {
    Job job;
    job.data = base;
    if (!imageFromDataFile(dataFile, job.image)) return batchFailed;
    jobs.push_back(std::move(job));
  }
  if (!checkBackupNames(backupPattern, jobs)) return batchUsage;

  RecordRead earlier;
  bool recordHasLines = false;
  if (!options.record.empty() && exists(options.record)) {
    std::string bytes;
    if (!readInputFile(options.record, kMaxRecord, bytes)) return batchFailed;
    earlier = readRecord(bytes, options.verify);
    if (!earlier.ok) {
      reportError(options.record, earlier.error);
      return batchUsage;
    }
    recordHasLines = !bytes.empty();
  }

  // The units in order; with --repeat those of earlier runs first, so that numbering goes on.
  std::vector<ProductionUnit> units;
  const auto repeatName = [](std::size_t i) { return "radio " + std::to_string(i + 1); };
  if (options.roster.empty()) {
    // With "radio 1" and "radio 2" in the record, two done units are put in and the first new
    // radio is "radio 3".
    while (earlier.done.count(repeatName(units.size())))
      units.push_back({repeatName(units.size()), "", true});
  } else {
    for (const Job& job : jobs)
      units.push_back({job.unit.name, job.unit.shown, earlier.done.count(job.unit.name) > 0});
  }
  // units and jobs run in step with a roster; without one, u counts radios while jobs has a single
  // element.
  const auto jobOf = [&](std::size_t u) -> const Job& {
    return options.roster.empty() ? jobs[0] : jobs[u];
  };
  // The unit goes in first; fileWord has turned its braces into '_', so a unit's name cannot bring
  // in a {port} of its own.
  const auto backupOf = [&](std::size_t port, const std::string& unit) {
    return replaced(replaced(backupPattern, kUnitPlaceholder, fileWord(unit)), kPortPlaceholder,
                    station.portTag(port));
  };

  // A backup that cannot be saved would fail each radio after it was read whole: said before
  // any radio is touched, as write alone does.
  if (!backupPattern.empty()) {
    std::vector<std::string> next;
    for (const ProductionUnit& unit : units)
      if (!unit.done) next.push_back(unit.name);
    if (options.roster.empty()) next.push_back(repeatName(units.size()));
    // Which port a unit lands on is not known yet, so every pairing is tried. A file that exists
    // is passed over, since writeUnit keeps it. Without a roster only the next number is checked.
    for (const std::string& unit : next)
      for (std::size_t p = 0; p < station.portCount(); p++) {
        const std::string name = backupOf(p, unit);
        if (!exists(name) && !checkSavable(name)) return batchFailed;
      }
  }

  // Opened after the checks, so a run refused by them creates no record. The header is written
  // only to a new or empty file.
  RecordFile record;
  if (!options.record.empty() && !record.open(options.record, !recordHasLines)) return batchFailed;

  // The radios of this run, as the record has them.
  std::vector<RecordLine> done;
  std::mutex doneMutex;
  // One radio: written, its line appended to the record.
  const auto writeUnit = [&](std::size_t port, std::size_t u, TransferProgress& meter) {
    const Job& job = jobOf(u);
    // runProduction works on its own copy of units, so the numbers it adds are not in this one and
    // are named anew here.
    const std::string& name = units.size() > u ? units[u].name : repeatName(u);
    std::string backup = backupOf(port, name);
    std::string backupRead = backup;
    // An earlier try of this unit saved what the radio held before it was touched; a new read
    // would replace that with what the failed try left.
    if (!backup.empty() && exists(backup)) {
      meter.note("Backup: " + backup + " kept from an earlier try");
      // An empty name tells station.write to save nothing; backup itself stays set for the record.
      backupRead.clear();
    }
    const ScopedReportCapture capture;
    BackupNoted noted(meter);
    const int status = station.write(port, job.image, job.data, backupRead, noted);
    UnitOutcome outcome;
    std::string result;
    if (status == batchOk) {
      outcome.result = options.verify ? UnitResult::verified : UnitResult::written;
      result = options.verify ? "verified" : "written";
    } else if (status == batchNotVerified) {
      outcome.result = UnitResult::notVerified;
      result = "not verified";
    } else {
      outcome.message = capture.last().empty() ? msg::kWriteFailed : capture.last();
      result = "failed: " + outcome.message;
    }
    // The backup field holds the pattern's file only if it is there now, else the name noted
    // during the write, which may be empty.
    const RecordLine line{recordTime(std::time(nullptr)),
                          name,
                          station.portName(port),
                          result,
                          job.values,
                          !backup.empty() && exists(backup) ? backup : noted.first};
    record.append(recordLine(line));
    {
      const std::lock_guard<std::mutex> lock{doneMutex};
      done.push_back(line);
    }
    return std::make_pair(status, outcome);
  };

  ProductionSettings settings;
  for (std::size_t p = 0; p < station.portCount(); p++)
    settings.ports.push_back(station.portName(p));
  settings.verify = options.verify;
  if (options.roster.empty())
    settings.more = [&](std::size_t i) { return ProductionUnit{repeatName(i), "", false}; };
  // A record that no longer takes lines stops production as a signal does; the exit status below
  // tells the two apart.
  settings.interrupted = [&] { return InterruptCatcher::interrupted() || record.broken(); };

  const bool terminal = isatty(STDIN_FILENO) == 1;
  OperatorIo io;
  io.say = [terminal](const std::string& question) {
    std::fprintf(stderr, terminal ? "%s " : "%s\n", question.c_str());
    std::fflush(stderr);
  };
  io.readLine = readOperatorLine;

  const auto round = [&](const std::vector<int>& unitOfPort) {
    std::vector<UnitOutcome> outcomes(unitOfPort.size());
    std::vector<std::size_t> active;
    for (std::size_t p = 0; p < unitOfPort.size(); p++)
      if (unitOfPort[p] >= 0) active.push_back(p);
    // runProduction calls only when at least one port has a unit, so with one port unitOfPort[0]
    // is not -1.
    if (station.portCount() == 1) {
      ProgressMeter meter(stderr, drawsInPlace(STDERR_FILENO));
      outcomes[0] = writeUnit(0, std::size_t(unitOfPort[0]), meter).second;
      return outcomes;
    }
    std::vector<std::string> labels;
    for (std::size_t p : active) labels.push_back(station.portName(p));
    // The fleet counts only the active ports: with units on ports 0 and 2, active is {0, 2} and k
    // = 1 means port 2. Outcomes are put back under the real port, each thread in its own element.
    // With JSON no table is printed per round, as standard output is to hold one document.
    runFleet(
        labels,
        [&](std::size_t k, TransferProgress& meter) {
          const auto [status, outcome] =
              writeUnit(active[k], std::size_t(unitOfPort[active[k]]), meter);
          outcomes[active[k]] = outcome;
          return status;
        },
        options.json ? FleetTable::none : FleetTable::text);
    return outcomes;
  };
  const ProductionSummary summary = runProduction(units, settings, io, round);

  if (options.json) {
    printJson(summaryJson(summary, options.verify, done));
  } else {
    for (const std::string& line : summaryLines(summary, options.verify))
      std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  }
  // A signal outranks a broken record, and both outrank the units' results. Either one sets
  // summary.interrupted, so that field alone could not tell them apart.
  if (InterruptCatcher::interrupted()) return batchInterrupted;
  if (record.broken()) return batchFailed;
  return summaryStatus(summary);
}

}  // namespace tessaly
