// The jobs that talk to a radio: write (Program to Radio) and read (Read from Radio).
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "cli/batch_files.h"
#include "cli/batch_jobs.h"
#include "cli/batch_status.h"
#include "cli/fleet_run.h"
#include "cli/interrupt_catcher.h"
#include "cli/progress_meter.h"
#include "cli/radio_transfer.h"
#include "platform/serial_byte_port.h"
#include "platform/serial_driver.h"
#include "platform/tick_clock.h"
#include "state/messages.h"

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
  plan.name = plan.tag = "COM" + std::to_string(plan.index + 1);
  if (plan.index >= 0 && plan.index < int(plan.ports.size()))
    plan.device = plan.ports[std::size_t(plan.index)];
  if (!plan.device.empty()) plan.name += " (" + plan.device + ")";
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
  for (const OpenPlan& plan : plans) labels.push_back(plan.name);
  return labels;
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

// One radio's line, with a driver of its own so that other radios' lines may be open meanwhile.
// The caller catches Ctrl-C.
class Session {
 public:
  Session(const OpenPlan& plan, TransferProgress& meter)
      : port_(driver_),
        meter_(meter),
        transfer_(port_, clock_, meter_, [] { return InterruptCatcher::interrupted(); }) {
    driver_.setPorts(plan.ports);
  }

  TransferProgress& meter() { return meter_; }
  RadioTransfer& transfer() { return transfer_; }
  bool interrupted() const { return InterruptCatcher::interrupted(); }

 private:
  TSerialDriver driver_;
  TSerialBytePort port_;
  TTickClock clock_;
  TransferProgress& meter_;
  RadioTransfer transfer_;
};

const char kInterrupted[] = "Interrupted.";
const char kWriteInterrupted[] = "Interrupted; the radio holds a partly written configuration.";

// Reads the radio and saves what it held; base supplies the file's directory and port lines.
int readAndSave(Session& session, const OpenPlan& plan, TKVEData base,
                const std::string& dataFile) {
  RadioImage image;
  const int status = transferStatus(session.transfer().readRadio(plan.index, image), plan,
                                    msg::kReadFailed, kInterrupted);
  if (status != batchOk) return status;
  if (!configurationFromImage(image, base)) return batchFailed;
  if (!saveDataFile(dataFile, base)) return batchFailed;
  session.meter().finish(msg::kReadDone);
  return batchOk;
}

// One radio's Read from Radio, alone or beside others.
int readOne(const BatchEnvironment& env, const OpenPlan& plan, const std::string& dataFile,
            TransferProgress& meter) {
  TKVEData base = env.defaults();
  if (plan.comChoice) base.comPort = int16_t(plan.index);
  Session session(plan, meter);
  return readAndSave(session, plan, base, dataFile);
}

// One radio's Program to Radio, alone or beside others.
int writeOne(const BatchEnvironment& env, const RadioImage& image, const OpenPlan& plan,
             const std::string& backupFile, TransferProgress& meter) {
  Session session(plan, meter);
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
              const std::vector<PortChoice>& ports) {
  std::vector<OpenPlan> plans;
  std::vector<std::vector<std::string>> files;
  if (!planFleet(env, ports, {{"OUT.DAT", dataFile}}, plans, files)) return batchUsage;

  InterruptCatcher catcher;
  if (plans.size() == 1) {
    ProgressMeter meter(stderr, isatty(STDERR_FILENO) == 1);
    return readOne(env, plans[0], files[0][0], meter);
  }
  return runFleet(labelsOf(plans), [&](std::size_t i, TransferProgress& meter) {
    return readOne(env, plans[i], files[i][0], meter);
  });
}

int batchWrite(const BatchEnvironment& env, const std::string& dataFile,
               const std::vector<PortChoice>& ports, const std::string& backupFile) {
  std::vector<OpenPlan> plans;
  std::vector<std::vector<std::string>> backups;
  if (!planFleet(env, ports, {{"--backup", backupFile}}, plans, backups)) return batchUsage;
  RadioImage image;
  if (!imageFromDataFile(dataFile, image)) return batchFailed;

  InterruptCatcher catcher;
  if (plans.size() == 1) {
    ProgressMeter meter(stderr, isatty(STDERR_FILENO) == 1);
    return writeOne(env, image, plans[0], backups[0][0], meter);
  }
  return runFleet(labelsOf(plans), [&](std::size_t i, TransferProgress& meter) {
    return writeOne(env, image, plans[i], backups[i][0], meter);
  });
}

}  // namespace tessaly
