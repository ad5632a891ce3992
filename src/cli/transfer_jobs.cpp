// The jobs that talk to a radio: write (Program to Radio) and read (Read from Radio).
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <memory>

#include "cli/batch_files.h"
#include "cli/batch_jobs.h"
#include "cli/batch_status.h"
#include "cli/interrupt_catcher.h"
#include "cli/verify_report.h"
#include "image/image_compare.h"
#include "link/exchange_log.h"
#include "link/logging_port.h"
#include "platform/log_file.h"
#include "state/backup_store.h"
#include "state/safety_texts.h"
#include "state/messages.h"
#include "platform/com_byte_port.h"
#include "platform/serial_driver.h"
#include "platform/tick_clock.h"
#include "cli/radio_transfer.h"

namespace tessaly {
namespace {

// The line a transfer runs on, given to the program-wide driver.
struct OpenPlan {
  int index = 0;
  std::string name;  // for messages: "COM2 (/dev/ttyUSB0)" or the device path
};

OpenPlan planPort(const BatchEnvironment& env, const PortChoice& choice) {
  OpenPlan plan;
  if (choice.kind == PortChoice::device) {
    comSaveVectors({choice.path, "", "", ""});
    plan.name = choice.path;
    return plan;
  }
  comSaveVectors(env.state.comPorts);
  plan.index = choice.kind == PortChoice::comNumber ? choice.index : env.defaults().comPort;
  plan.name = "COM" + std::to_string(plan.index + 1);
  const auto& ports = env.state.comPorts;
  if (plan.index >= 0 && plan.index < int(ports.size()) && !ports[std::size_t(plan.index)].empty())
    plan.name += " (" + ports[std::size_t(plan.index)] + ")";
  return plan;
}

// Says what went wrong; done gives batchOk.
int transferStatus(TransferResult result, const OpenPlan& plan, const char* blockFailure,
                   const char* interruptedText) {
  switch (result) {
    case TransferResult::done:
      return batchOk;
    case TransferResult::portProblem:
      reportError(plan.name, msg::kPortProblem);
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

// The exchange log of one job, opened before the port is touched.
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
    log_ =
        std::make_unique<TExchangeLog>([this](const std::string& line) { file_.writeLine(line); });
    return true;
  }
  TExchangeLog* log() { return log_.get(); }

 private:
  TLogFile file_;
  std::unique_ptr<TExchangeLog> log_;
};

// One radio on one port: the transfers, their progress, their log. Everything a job does for a
// radio (backup, verify, log) goes through here, so that it applies to each radio of a run.
class Session {
 public:
  Session(const OpenPlan& plan, TExchangeLog* log)
      : log_(log),
        logged_(log ? std::make_unique<TLoggingPort>(com_, *log, plan.name) : nullptr),
        meter_(stderr, isatty(STDERR_FILENO) == 1),
        transfer_(logged_ ? static_cast<TBytePort&>(*logged_) : com_, clock_, meter_,
                  [] { return InterruptCatcher::interrupted(); }) {}

  ProgressMeter& meter() { return meter_; }
  RadioTransfer& transfer() { return transfer_; }
  bool interrupted() const { return InterruptCatcher::interrupted(); }
  void logResult(const std::string& text) {
    if (log_) log_->event("result", oneLine(text));
  }

 private:
  InterruptCatcher catcher_;
  TComBytePort com_;
  TTickClock clock_;
  TExchangeLog* log_;
  std::unique_ptr<TLoggingPort> logged_;
  ProgressMeter meter_;
  RadioTransfer transfer_;
};

const char kInterrupted[] = "Interrupted.";
constexpr int kWriteBlocks =
    (imagemap::kSize - imagemap::kFirstWrittenAddress) / imagemap::kBlockSize;
const char kWriteInterrupted[] = "Interrupted; the radio holds a partly written configuration.";
const char kReadBackInterrupted[] = "Interrupted during the read-back; written, not verified.";

// Keeps what the radio held in the backup folder; a failure is said and the job goes on.
void keepBackup(Session& session, const BatchEnvironment& env, const char* kind,
                const RadioImage& image, const TKVEData& data) {
  const BackupResult r =
      saveBackup(backupPlace(env.state.settings.backup), kind, image, data, std::time(nullptr));
  if (r.saved)
    session.meter().note("Backup: " + r.imagePath);
  else if (!r.error.empty())
    reportError("backup not saved: " + r.error);
}

// Reads the radio and saves what it held; base supplies the file's directory and port lines.
int readAndSave(Session& session, const BatchEnvironment& env, const OpenPlan& plan, TKVEData base,
                const std::string& dataFile, const char* backupKind) {
  RadioImage image;
  const int status = transferStatus(session.transfer().readRadio(plan.index, image), plan,
                                    msg::kReadFailed, kInterrupted);
  if (status != batchOk) {
    session.logResult(status == batchInterrupted ? kInterrupted : msg::kReadFailed);
    return status;
  }
  if (!configurationFromImage(image, base)) {
    session.logResult(msg::kConvertNG);
    return batchFailed;
  }
  keepBackup(session, env, backupKind, image, base);
  if (!saveDataFile(dataFile, base)) {
    session.logResult("read; the data file was not saved");
    return batchFailed;
  }
  session.meter().finish(msg::kReadDone);
  session.logResult(msg::kReadDone);
  return batchOk;
}

// Compares the read-back with what was written: 0 when it matches, else the reasons and 1.
int verifyStatus(Session& session, const BatchEnvironment& env, const RadioImage& written,
                 const TKVEData& writtenData, const RadioImage& readBack) {
  TKVEData radioData = env.defaults();
  radioData.reset();
  const bool converted =
      parseImage(&readBack, &radioData.commonData, &radioData.systemData) == ImageResult::ok;
  if (converted) keepBackup(session, env, backupkind::kVerify, readBack, radioData);

  const ImageDifference difference = compareWrittenBlocks(written, readBack);
  if (difference.matches()) {
    session.meter().note(msg::kVerified);
    session.logResult(msg::kVerified);
    return batchOk;
  }
  const std::string text = verifyFailedText(difference);
  reportError(text);
  session.logResult(text);
  if (converted)
    for (const std::string& line : verifyFieldLines(writtenData, radioData))
      std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  return batchFailed;
}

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

int batchRead(const BatchEnvironment& env, const std::string& dataFile, const PortChoice& port,
              const RadioJobOptions& options) {
  JobLog log;
  if (!log.open(options.logFile)) return batchFailed;
  const OpenPlan plan = planPort(env, port);
  TKVEData base = env.defaults();
  if (port.kind != PortChoice::device) base.comPort = int16_t(plan.index);
  Session session(plan, log.log());
  return readAndSave(session, env, plan, base, dataFile, backupkind::kRead);
}

int batchWrite(const BatchEnvironment& env, const std::string& dataFile, const PortChoice& port,
               const std::string& backupFile, const RadioJobOptions& options) {
  RadioImage image;
  TKVEData written;
  if (!imageFromDataFile(dataFile, image, &written)) return batchFailed;
  JobLog log;
  if (!log.open(options.logFile)) return batchFailed;

  const OpenPlan plan = planPort(env, port);
  Session session(plan, log.log());
  if (!backupFile.empty()) {
    // The radio's old configuration is safe on disk before the first block is overwritten.
    TKVEData base = env.defaults();
    const int status = readAndSave(session, env, plan, base, backupFile, backupkind::kBeforeWrite);
    if (status != batchOk) return status;
    if (session.interrupted())
      return transferStatus(TransferResult::interrupted, plan, "", kInterrupted);
  }
  RadioImage readBack;
  const TransferResult result =
      session.transfer().writeRadio(plan.index, image, options.verify ? &readBack : nullptr);
  if (result == TransferResult::notVerified) {
    session.meter().interrupt();
    const std::string text = msg::kNotVerifiedBatch + dataFile;
    reportError(text);
    session.logResult(text);
    return batchNotVerified;
  }
  const int blocks = session.transfer().blocksDone();
  const int status = transferStatus(result, plan, msg::kWriteFailed,
                                    blocks == kWriteBlocks ? kReadBackInterrupted
                                    : blocks               ? kWriteInterrupted
                                                           : kInterrupted);
  if (status != batchOk) {
    session.logResult(status == batchInterrupted ? kInterrupted : msg::kWriteFailed);
    return status;
  }
  if (!options.verify) {
    session.meter().finish(msg::kWriteDone);
    session.logResult(msg::kWriteDone);
    return batchOk;
  }
  return verifyStatus(session, env, image, written, readBack);
}

}  // namespace tessaly
