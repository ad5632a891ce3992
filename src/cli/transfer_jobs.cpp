// The jobs that talk to a radio: write (Program to Radio) and read (Read from Radio).
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "cli/batch_files.h"
#include "cli/batch_jobs.h"
#include "cli/batch_status.h"
#include "cli/fleet_run.h"
#include "cli/interrupt_catcher.h"
#include "cli/json_output.h"
#include "cli/production_job.h"
#include "cli/progress_meter.h"
#include "cli/radio_transfer.h"
#include "cli/verify_report.h"
#include "image/image_compare.h"
#include "link/exchange_log.h"
#include "link/logging_port.h"
#include "platform/log_file.h"
#include "state/backup_store.h"
#include "state/com_ports.h"
#include "messages/safety_texts.h"
#include "platform/serial_driver.h"
#include "messages/port_failure_text.h"
#include "platform/tick_clock.h"
#include "messages/messages.h"
#include "messages/shown_text.h"
#include "text/config_diff.h"

namespace tessaly {
namespace {

// The line a transfer runs on, given to a driver of the transfer's own.
struct OpenPlan {
  PortTable ports;
  int index = 0;
  bool comChoice = false;  // COMn, as against a device path
  std::string name;        // for messages: "COM2 (/dev/ttyUSB0)" or the device path
  std::string tag;         // for {port} in file names: "COM2", or the device's file name
  std::string device;      // the device path; empty when COMn has none
};

OpenPlan planPort(const BatchEnvironment& env, const PortChoice& choice) {
  OpenPlan plan;
  if (choice.kind == PortChoice::device) {
    plan.ports = {choice.path, "", "", ""};
    plan.name = plan.device = choice.path;
    plan.tag = choice.path.substr(choice.path.rfind('/') + 1);
    return plan;
  }
  plan.ports = env.state.comPorts;
  plan.comChoice = true;
  plan.index = choice.kind == PortChoice::comNumber ? choice.index : env.defaults().comPort;
  plan.tag = "COM" + std::to_string(plan.index + 1);
  plan.name = comPortName(plan.index, plan.ports);
  if (plan.index >= 0 && plan.index < int(plan.ports.size()))
    plan.device = plan.ports[std::size_t(plan.index)];
  return plan;
}

// The file a device path finally names, so that COM1 and its device count as one port.
std::string portIdentity(const OpenPlan& plan) {
  if (plan.device.empty()) return plan.name;
  char resolved[PATH_MAX];
  return realpath(plan.device.c_str(), resolved) ? std::string(resolved) : plan.device;
}

// "{port}" in a file name becomes the port's tag.
std::string nameFor(std::string pattern, const OpenPlan& plan) {
  static const std::string kPlaceholder = "{port}";
  for (std::size_t at = pattern.find(kPlaceholder); at != std::string::npos;
       at = pattern.find(kPlaceholder, at + plan.tag.size()))
    pattern.replace(at, kPlaceholder.size(), plan.tag);
  return pattern;
}

// The plans of the ports a job names (the selected port when none), and each plan's file names
// made from patterns ("" stays ""). Several ports must be different ones, and each radio needs
// files of its own; a usage error says so and gives false.
bool planFleet(const BatchEnvironment& env, const std::vector<PortChoice>& choices,
               const std::vector<std::pair<std::string, std::string>>& patterns,
               std::vector<OpenPlan>& plans, std::vector<std::vector<std::string>>& names) {
  for (const PortChoice& choice : choices.empty() ? std::vector<PortChoice>(1) : choices)
    plans.push_back(planPort(env, choice));
  for (std::size_t i = 0; i < plans.size(); i++)
    for (std::size_t j = 0; j < i; j++) {
      if (portIdentity(plans[i]) != portIdentity(plans[j])) continue;
      reportError("--port", plans[i].name == plans[j].name
                                ? plans[i].name + " is given twice"
                                : plans[j].name + " and " + plans[i].name + " are the same port");
      return false;
    }
  names.assign(plans.size(), {});
  for (const auto& [what, pattern] : patterns) {
    if (plans.size() > 1 && !pattern.empty() && pattern.find("{port}") == std::string::npos) {
      reportError(what,
                  "with several ports each radio needs a file of its own: put {port} in "
                  "the name ('" +
                      pattern + "' as 'OUT-{port}.DAT')");
      return false;
    }
    for (std::size_t i = 0; i < plans.size(); i++) {
      names[i].push_back(pattern.empty() ? pattern : nameFor(pattern, plans[i]));
      for (std::size_t j = 0; j < i && !pattern.empty(); j++)
        if (names[j].back() == names[i].back()) {
          reportError(what, "'" + names[i].back() + "' is the file of both " + plans[j].name +
                                " and " + plans[i].name);
          return false;
        }
    }
  }
  return true;
}

std::vector<std::string> labelsOf(const std::vector<OpenPlan>& plans) {
  std::vector<std::string> labels;
  for (const OpenPlan& plan : plans) labels.push_back(shownText(plan.name));
  return labels;
}

// Says what went wrong (a port problem with the driver's reason); done gives batchOk.
int transferStatus(TransferResult result, const OpenPlan& plan, const TSerialDriver& driver,
                   const char* blockFailure, const char* interruptedText) {
  switch (result) {
    case TransferResult::done:
      return batchOk;
    case TransferResult::portProblem:
      // A holder that was found is named; the job's words need no port message before it.
      if (driver.failure() == SerialFailure::busy && driver.holder().pid > 0)
        reportError(portInUseText(plan.name, driver.holder()));
      else
        reportError(plan.name, portProblemText(driver.failure()));
      break;
    case TransferResult::blockFailed:
      reportError(blockFailure);
      break;
    case TransferResult::interrupted:
      reportError(interruptedText);
      return batchInterrupted;
    case TransferResult::notVerified:
      break;  // the write job's own message
  }
  return batchFailed;
}

// The exchange log of one job, opened before any port is touched. Each radio writes its own
// lines (its own clock, its own bursts); every line goes out in one append, so lines of radios
// done at once never mix.
class JobLog {
 public:
  // False with the reason reported; an empty path is no log and no failure.
  bool open(const std::string& path) {
    if (path.empty()) return true;
    std::string error;
    if (!file_.open(path, error)) {
      reportError(oneLine(std::string(msg::kLogCannotOpen) + path + ": " + error));
      return false;
    }
    return true;
  }
  // A radio's log on this file; none without a file.
  std::unique_ptr<TExchangeLog> radioLog() { return file_.newExchangeLog(); }
  // A log that could not grow is said once, when the job is done; its status stays.
  ~JobLog() {
    const std::string why = file_.cutReason();
    if (why.empty()) return;
    reportError(logCutText(file_.path(), why));
  }
  JobLog() = default;
  JobLog(const JobLog&) = delete;
  JobLog& operator=(const JobLog&) = delete;

 private:
  TLogFile file_;
};

// Radios read at once pick their backups' names one after the other, so no two take the same.
std::mutex backupNaming;

// One radio on one port, with a driver of its own so that other radios' lines may be open
// meanwhile: the transfers, their progress, their log, their backups. Everything a job does for
// a radio goes through here, so that it applies to each radio of a run. runBatch catches the
// signals. The engine logs each transfer's result; a job that judges the outcome itself
// (verify) takes resultLine false and logs its own.
class Session {
 public:
  Session(const OpenPlan& plan, const BatchEnvironment& env, TransferProgress& meter, JobLog& log,
          bool resultLine = true)
      : log_(log.radioLog()),
        logged_(log_ ? std::make_unique<TLoggingPort>(driver_, *log_, plan.name, clock_.rate())
                     : nullptr),
        meter_(meter),
        transfer_(
            logged_ ? static_cast<TBytePort&>(*logged_) : driver_, clock_, meter_,
            [] { return InterruptCatcher::interrupted(); },
            TransferSafety{resultLine ? log_.get() : nullptr,
                           backupPlace(env.state.settings.backup), &backupNaming}) {
    driver_.comSaveVectors(plan.ports);
  }

  const TSerialDriver& port() const { return driver_; }
  TransferProgress& meter() { return meter_; }
  RadioTransfer& transfer() { return transfer_; }
  const TTransferEngine& engine() const { return transfer_.engine(); }
  bool interrupted() const { return InterruptCatcher::interrupted(); }
  void logResult(const std::string& text) {
    if (log_) log_->event("result", oneLine(text));
  }

 private:
  TSerialDriver driver_;
  TTickClock clock_;
  std::unique_ptr<TExchangeLog> log_;
  std::unique_ptr<TLoggingPort> logged_;
  TransferProgress& meter_;
  RadioTransfer transfer_;
};

// Where the engine kept what the radio held; a failure is said and the job goes on.
void noteBackup(Session& session) {
  const BackupResult& r = session.engine().backup();
  if (r.saved)
    session.meter().note("Backup: " + r.imagePath);
  else if (!r.error.empty())
    reportError("backup not saved: " + r.error);
}

// The one read of a radio that every job makes: all of its memory, then the configuration as
// Read from Radio makes it (data's records reset first, its header lines kept), kept in the
// backup folder.
int readConfiguration(Session& session, const OpenPlan& plan, TKVEData& data,
                      const char* backupKind) {
  RadioImage image;
  const int status =
      transferStatus(session.transfer().readRadio(plan.index, image, &data, backupKind), plan,
                     session.port(), msg::kReadFailed, msg::kInterrupted);
  if (status != batchOk) return status;
  if (session.engine().outcome() == TransferOutcome::notConverted) {
    reportError(msg::kConvertNG);
    return batchFailed;
  }
  data = session.engine().configuration();
  noteBackup(session);
  return batchOk;
}

// Reads the radio and saves what it held; base supplies the file's directory and port lines.
int readAndSave(Session& session, const OpenPlan& plan, TKVEData base, const std::string& dataFile,
                const char* backupKind) {
  const int status = readConfiguration(session, plan, base, backupKind);
  if (status != batchOk) return status;
  if (!saveDataFile(dataFile, base)) {
    session.logResult("read; the data file was not saved");
    return batchFailed;
  }
  session.meter().finish(msg::kReadDone);
  return batchOk;
}

// A radio's lines beside others', each after its port's name. On the terminal where the board
// redraws its lines in place they would be drawn over: there they go above the board, as the
// backup names do. False when they could not be written.
bool printPortLines(Session& session, const std::string& portName,
                    const std::vector<std::string>& lines, std::FILE* to) {
  // One radio's lines go out together, even when other radios finish meanwhile.
  static std::mutex out;
  const std::lock_guard<std::mutex> lock{out};
  if (drawsInPlace(STDERR_FILENO) && isatty(fileno(to)) == 1) {
    for (const std::string& line : lines) session.meter().note(line);
    return true;
  }
  for (const std::string& line : lines)
    std::fprintf(to, "%s: %s\n", shownText(portName).c_str(), line.c_str());
  return std::fflush(to) == 0;
}

// The read-back against what was written: 0 when it matches, else the reasons and 1, the
// differing fields on lines (standard output, or standard error beside a JSON document), each
// after its port's name when there are several radios; with found they go there instead, for
// the JSON document to carry.
int verifyStatus(Session& session, const TKVEData& writtenData, std::FILE* lines,
                 const std::string& portName, std::vector<ConfigDifference>* found) {
  const TTransferEngine& engine = session.engine();
  const bool converted = engine.conversion() == ImageResult::ok;
  if (converted)
    noteBackup(session);
  else
    reportError(msg::kConvertNG);
  if (engine.outcome() == TransferOutcome::done) {
    // The result of the job: with several radios, what the table says of this one.
    session.meter().finish(msg::kVerified);
    return batchOk;
  }
  reportError(verifyFailedText(engine.difference()));
  if (!converted) return batchFailed;
  const std::vector<ConfigDifference> differences =
      verifyFieldDifferences(writtenData, engine.configuration());
  if (found) {
    *found = differences;
    return batchFailed;
  }
  std::vector<std::string> fields;
  for (const ConfigDifference& d : differences) fields.push_back(d.line());
  if (!portName.empty()) {
    printPortLines(session, portName, fields, lines);
  } else {
    for (const std::string& line : fields) std::fprintf(lines, "%s\n", line.c_str());
    std::fflush(lines);
  }
  return batchFailed;
}

// One radio's Read from Radio, alone or beside others.
int readOne(const BatchEnvironment& env, const OpenPlan& plan, const std::string& dataFile,
            JobLog& log, TransferProgress& meter) {
  TKVEData base = env.defaults();
  if (plan.comChoice) base.comPort = int16_t(plan.index);
  Session session(plan, env, meter, log);
  return readAndSave(session, plan, base, dataFile, backupkind::kRead);
}

// One radio's Program to Radio, alone or beside others (named: its lines carry its port). With
// found a failed verify's differing fields go there instead of being printed.
int writeOne(const BatchEnvironment& env, const RadioImage& image, const TKVEData& written,
             const OpenPlan& plan, const std::string& dataFile, const std::string& backupFile,
             const RadioJobOptions& options, JobLog& log, TransferProgress& meter, bool named,
             std::vector<ConfigDifference>* found = nullptr) {
  Session session(plan, env, meter, log);
  if (!backupFile.empty()) {
    // The radio's old configuration is safe on disk before the first block is overwritten.
    const int status =
        readAndSave(session, plan, env.defaults(), backupFile, backupkind::kBeforeWrite);
    if (status != batchOk) return status;
    if (session.interrupted())
      return transferStatus(TransferResult::interrupted, plan, session.port(), "",
                            msg::kInterrupted);
  }
  RadioImage readBack;
  const TransferResult result = session.transfer().writeRadio(
      plan.index, image, options.verify ? &readBack : nullptr, env.defaults());
  if (result == TransferResult::notVerified) {
    session.meter().interrupt();
    reportError(msg::kNotVerifiedBatch + dataFile);
    return batchNotVerified;
  }
  // An interruption is told in the engine's words: how much of the radio was written.
  const int status = transferStatus(result, plan, session.port(), msg::kWriteFailed,
                                    session.engine().resultText().c_str());
  if (status != batchOk) return status;
  if (!options.verify) {
    session.meter().finish(msg::kWriteDone);
    return batchOk;
  }
  // Beside the summary of a production run (--json) they go to standard error.
  return verifyStatus(session, written, options.json ? stderr : stdout,
                      named ? plan.name : std::string(), found);
}

// One radio read and compared with file. In a fleet (named) its differences carry its port's
// name, and its result stands in the table; with found they go there instead of standard
// output.
int verifyOne(const BatchEnvironment& env, const TKVEData& file, const std::string& dataFile,
              const OpenPlan& plan, JobLog& log, TransferProgress& meter, bool named,
              std::vector<ConfigDifference>* found = nullptr) {
  TKVEData radio = env.defaults();
  Session session(plan, env, meter, log, false);
  const int status = readConfiguration(session, plan, radio, backupkind::kVerify);
  if (status != batchOk) {
    // The engine's words for a read that went wrong; the comparison's own otherwise.
    session.logResult(session.engine().resultText());
    return status == batchInterrupted ? status : compareTrouble;
  }
  session.meter().finish(msg::kReadDone);
  DiffScope scope;
  scope.radio = true;
  const std::vector<ConfigDifference> differences = configDifferenceList(file, radio, scope);
  std::vector<std::string> lines;
  for (const ConfigDifference& d : differences) lines.push_back(d.line());
  if (found) *found = differences;
  session.logResult(lines.empty() ? msg::kVerified : "the radio differs from " + dataFile);
  const std::string result =
      (lines.empty() ? "the radio holds " : "the radio differs from ") + dataFile;
  if (!named) return printDifferences(lines);
  if (!found && !printPortLines(session, plan.name, lines, stdout)) {
    reportError(msg::kStandardOutput, msg::kCannotWriteFile);
    return compareTrouble;
  }
  if (lines.empty()) {
    session.meter().finish(result);
    return compareSame;
  }
  reportError(result + " (" + std::to_string(lines.size()) +
              (lines.size() == 1 ? " difference)" : " differences)"));
  return compareDifferent;
}

// A radio's differing fields as the rows of the JSON tables carry them.
JsonDocument differencesJson(const std::vector<ConfigDifference>& found) {
  JsonDocument differences = JsonDocument::array();
  for (const ConfigDifference& d : found)
    differences.push_back(
        {{"where", d.where}, {"field", d.field}, {"file", d.from}, {"radio", d.to}});
  return differences;
}

// The ports of a production run, each radio written as writeOne writes it.
class Station : public RadioStation {
 public:
  Station(const BatchEnvironment& env, const std::vector<OpenPlan>& plans,
          const std::string& dataFile, const RadioJobOptions& options, JobLog& log)
      : env_(env), plans_(plans), dataFile_(dataFile), options_(options), log_(log) {}
  std::size_t portCount() const override { return plans_.size(); }
  std::string portName(std::size_t port) const override { return plans_[port].name; }
  std::string portTag(std::size_t port) const override { return plans_[port].tag; }
  int write(std::size_t port, const RadioImage& image, const TKVEData& data,
            const std::string& backupFile, TransferProgress& meter) override {
    return writeOne(env_, image, data, plans_[port], dataFile_, backupFile, options_, log_, meter,
                    plans_.size() > 1);
  }

 private:
  const BatchEnvironment& env_;
  const std::vector<OpenPlan>& plans_;
  const std::string& dataFile_;
  const RadioJobOptions& options_;
  JobLog& log_;
};

}  // namespace

bool parsePortChoice(const std::string& text, PortChoice& choice) {
  if (text.size() == 4 && std::toupper(static_cast<unsigned char>(text[0])) == 'C' &&
      std::toupper(static_cast<unsigned char>(text[1])) == 'O' &&
      std::toupper(static_cast<unsigned char>(text[2])) == 'M' && text[3] >= '1' &&
      text[3] <= '4') {
    choice.kind = PortChoice::comNumber;
    choice.index = text[3] - '1';
    return true;
  }
  if (text.find('/') == std::string::npos) return false;
  choice.kind = PortChoice::device;
  choice.path = text;
  return true;
}

int batchRead(const BatchEnvironment& env, const std::string& dataFile,
              const std::vector<PortChoice>& ports, const RadioJobOptions& options) {
  std::vector<OpenPlan> plans;
  std::vector<std::vector<std::string>> files;
  if (!planFleet(env, ports, {{"OUT.DAT", dataFile}}, plans, files)) return batchUsage;
  JobLog log;
  if (!log.open(options.logFile)) return batchFailed;

  // With --json even one radio gives the table of results, as a document.
  if (plans.size() == 1 && !options.json) {
    ProgressMeter meter(stderr, drawsInPlace(STDERR_FILENO));
    return readOne(env, plans[0], files[0][0], log, meter);
  }
  return runFleet(
      labelsOf(plans),
      [&](std::size_t i, TransferProgress& meter) {
        return readOne(env, plans[i], files[i][0], log, meter);
      },
      options.json ? FleetTable::json : FleetTable::text);
}

int batchWrite(const BatchEnvironment& env, const std::string& dataFile,
               const std::vector<PortChoice>& ports, const std::string& backupFile,
               const RadioJobOptions& options) {
  std::vector<OpenPlan> plans;
  std::vector<std::vector<std::string>> backups;
  if (options.production()) {
    if (isStandardInput(dataFile) || isStandardInput(options.roster)) {
      reportError(isStandardInput(dataFile) ? "FILE.DAT" : "--roster", msg::kStandardInputPrompts);
      return batchUsage;
    }
    if (options.record == "-") {
      // Appended to line by line and read back by the next run: only a file can be that.
      reportError("--record", "'-' is no file; name the record's file");
      return batchUsage;
    }
    // Each unit's backup is named by the unit; the production job checks the names.
    if (!planFleet(env, ports, {}, plans, backups)) return batchUsage;
    JobLog log;
    if (!log.open(options.logFile)) return batchFailed;
    Station station(env, plans, dataFile, options, log);
    return runProductionJob(dataFile, backupFile, options, station);
  }
  if (!planFleet(env, ports, {{"--backup", backupFile}}, plans, backups)) return batchUsage;
  RadioImage image;
  TKVEData written;
  if (!imageFromDataFile(dataFile, image, &written)) return batchFailed;
  // Not after the radio was read whole.
  for (const std::vector<std::string>& names : backups)
    if (!names[0].empty() && !checkSavable(names[0])) return batchFailed;
  JobLog log;
  if (!log.open(options.logFile)) return batchFailed;

  if (plans.size() == 1 && !options.json) {
    ProgressMeter meter(stderr, drawsInPlace(STDERR_FILENO));
    return writeOne(env, image, written, plans[0], dataFile, backups[0][0], options, log, meter,
                    false);
  }
  // With --verify --json each row carries its radio's differing fields.
  const bool withDifferences = options.json && options.verify;
  std::vector<std::vector<ConfigDifference>> found(plans.size());
  JsonDocument table;
  const int fleet = runFleet(
      labelsOf(plans),
      [&](std::size_t i, TransferProgress& meter) {
        return writeOne(env, image, written, plans[i], dataFile, backups[i][0], options, log, meter,
                        plans.size() > 1, withDifferences ? &found[i] : nullptr);
      },
      options.json ? FleetTable::json : FleetTable::text, withDifferences ? &table : nullptr);
  if (withDifferences) {
    for (std::size_t i = 0; i < plans.size(); i++)
      table["ports"][i]["differences"] = differencesJson(found[i]);
    if (!printJson(table)) return batchFailed;
  }
  return fleet;
}

int batchVerify(const BatchEnvironment& env, const std::string& dataFile,
                const std::vector<PortChoice>& ports, const RadioJobOptions& options) {
  TKVEData file;
  if (!loadDataFile(dataFile, file)) return compareTrouble;
  std::vector<OpenPlan> plans;
  std::vector<std::vector<std::string>> names;
  if (!planFleet(env, ports, {}, plans, names)) return batchUsage;
  JobLog log;
  if (!log.open(options.logFile)) return compareTrouble;

  if (plans.size() == 1 && !options.json) {
    ProgressMeter meter(stderr, drawsInPlace(STDERR_FILENO));
    return verifyOne(env, file, dataFile, plans[0], log, meter, false);
  }
  std::vector<int> status(plans.size(), compareTrouble);
  std::vector<std::vector<ConfigDifference>> found(plans.size());
  JsonDocument table;
  const int fleet = runFleet(
      labelsOf(plans),
      [&](std::size_t i, TransferProgress& meter) {
        return status[i] = verifyOne(env, file, dataFile, plans[i], log, meter, true,
                                     options.json ? &found[i] : nullptr);
      },
      options.json ? FleetTable::json : FleetTable::text, options.json ? &table : nullptr);
  if (options.json) {
    // Each row with the radio's differences, in the form of diff --json.
    for (std::size_t i = 0; i < plans.size(); i++)
      table["ports"][i]["differences"] = differencesJson(found[i]);
    if (!printJson(table)) return compareTrouble;
  }
  if (fleet == batchInterrupted) return fleet;
  // Trouble with any radio outweighs a difference in another.
  bool differs = false;
  for (int s : status) {
    if (s != compareSame && s != compareDifferent) return compareTrouble;
    differs = differs || s == compareDifferent;
  }
  return differs ? compareDifferent : compareSame;
}

}  // namespace tessaly
