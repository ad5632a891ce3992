// The jobs that talk to a radio: write (Program to Radio) and read (Read from Radio).
#include <unistd.h>

#include <cctype>
#include <cstdio>

#include "cli/batch_files.h"
#include "cli/batch_jobs.h"
#include "cli/batch_status.h"
#include "cli/interrupt_catcher.h"
#include "state/messages.h"
#include "platform/com_byte_port.h"
#include "platform/serial_driver.h"
#include "platform/tick_clock.h"
#include "cli/radio_transfer.h"
#include "text/config_diff.h"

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
  }
  return batchFailed;
}

class Session {
 public:
  Session()
      : meter_(stderr, isatty(STDERR_FILENO) == 1),
        transfer_(port_, clock_, meter_, [] { return InterruptCatcher::interrupted(); }) {}

  ProgressMeter& meter() { return meter_; }
  RadioTransfer& transfer() { return transfer_; }
  bool interrupted() const { return InterruptCatcher::interrupted(); }

 private:
  InterruptCatcher catcher_;
  TComBytePort port_;
  TTickClock clock_;
  ProgressMeter meter_;
  RadioTransfer transfer_;
};

const char kInterrupted[] = "Interrupted.";
const char kWriteInterrupted[] = "Interrupted; the radio holds a partly written configuration.";

// The one read of a radio that every job makes: all of its memory, then the configuration as
// Read from Radio makes it (data's records reset first, its header lines kept).
int readConfiguration(Session& session, const OpenPlan& plan, TKVEData& data) {
  RadioImage image;
  const int status = transferStatus(session.transfer().readRadio(plan.index, image), plan,
                                    msg::kReadFailed, kInterrupted);
  if (status != batchOk) return status;
  return configurationFromImage(image, data) ? batchOk : batchFailed;
}

// Reads the radio and saves what it held; base supplies the file's directory and port lines.
int readAndSave(Session& session, const OpenPlan& plan, TKVEData base,
                const std::string& dataFile) {
  const int status = readConfiguration(session, plan, base);
  if (status != batchOk) return status;
  if (!saveDataFile(dataFile, base)) return batchFailed;
  session.meter().finish(msg::kReadDone);
  return batchOk;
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

int batchRead(const BatchEnvironment& env, const std::string& dataFile, const PortChoice& port) {
  const OpenPlan plan = planPort(env, port);
  TKVEData base = env.defaults();
  if (port.kind != PortChoice::device) base.comPort = int16_t(plan.index);
  Session session;
  return readAndSave(session, plan, base, dataFile);
}

int batchWrite(const BatchEnvironment& env, const std::string& dataFile, const PortChoice& port,
               const std::string& backupFile) {
  RadioImage image;
  if (!imageFromDataFile(dataFile, image)) return batchFailed;

  const OpenPlan plan = planPort(env, port);
  Session session;
  if (!backupFile.empty()) {
    // The radio's old configuration is safe on disk before the first block is overwritten.
    TKVEData base = env.defaults();
    const int status = readAndSave(session, plan, base, backupFile);
    if (status != batchOk) return status;
    if (session.interrupted())
      return transferStatus(TransferResult::interrupted, plan, "", kInterrupted);
  }
  const TransferResult result = session.transfer().writeRadio(plan.index, image);
  const int status =
      transferStatus(result, plan, msg::kWriteFailed,
                     session.transfer().blocksDone() ? kWriteInterrupted : kInterrupted);
  if (status == batchOk) session.meter().finish(msg::kWriteDone);
  return status;
}

int batchVerify(const BatchEnvironment& env, const std::string& dataFile, const PortChoice& port) {
  TKVEData file;
  if (!loadDataFile(dataFile, file)) return compareTrouble;
  const OpenPlan plan = planPort(env, port);
  TKVEData radio = env.defaults();
  Session session;
  const int status = readConfiguration(session, plan, radio);
  if (status == batchInterrupted) return status;
  if (status != batchOk) return compareTrouble;
  session.meter().finish(msg::kReadDone);
  return printDifferences(configDifferencesForRadio(file, radio));
}

}  // namespace tessaly
