// The ports job: which cable is which, and whether the program may use it.
#include <cstdio>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "cli/batch_jobs.h"
#include "cli/batch_status.h"
#include "cli/interrupt_catcher.h"
#include "cli/json_output.h"
#include "transfer_core/interruptible_port.h"
#include "link/clone_link.h"
#include "platform/port_survey.h"
#include "platform/serial_driver.h"
#include "platform/tick_clock.h"
#include "messages/messages.h"
#include "messages/shown_text.h"
#include "state/port_list_text.h"
#include "state/program_paths.h"
#include "state/settings_file.h"

namespace tessaly {
namespace {

// What the handshake showed of a port. notTried stands both for ports that were not free and for
// runs without probing; it leaves no radio line in the text and null in the JSON.
enum class Probe { notTried, answers, silent, notOpened };

// Sends the handshake and nothing more: no block is read or written.
Probe probePort(const std::string& path) {
  TSerialDriver driver;
  driver.comSaveVectors({path, "", "", ""});
  // The flag is one atomic for the whole process, so the function given here reads the same answer
  // on any probing thread, whichever one the signal reached.
  InterruptiblePort port(driver, [] { return InterruptCatcher::interrupted(); });
  TTickClock clock;
  TCloneLink link(port, clock);
  if (!link.linkOpen(0)) return Probe::notOpened;
  const bool answered = link.handshake() == 1;
  link.linkClose();
  return answered ? Probe::answers : Probe::silent;
}

// Every free port at once: a port without a radio takes its three handshake attempts.
std::vector<Probe> probeFreePorts(const std::vector<SerialPortInfo>& ports) {
  // Sized before the first thread starts: each thread writes its own element through a reference,
  // and a vector that grew would move them.
  std::vector<Probe> results(ports.size(), Probe::notTried);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < ports.size(); i++) {
    if (ports[i].state != PortState::free) continue;
    try {
      threads.emplace_back([&results, &ports, i] { results[i] = probePort(ports[i].path); });
    } catch (const std::system_error&) {
      // No thread could be started: the port is probed here, which holds up the loop but still
      // gives it a result.
      results[i] = probePort(ports[i].path);
    }
  }
  for (std::thread& t : threads) t.join();
  return results;
}

void printPort(const SerialPortInfo& p, const PortStateText& text, Probe probe) {
  // Everything here but the words of our own comes from the device, its cable or /proc.
  const std::string com = portComText(p);
  std::printf("%s%s: %s\n", shownText(p.device).c_str(),
              com.empty() ? "" : (" (" + com + ")").c_str(), shownText(text.state).c_str());
  // An empty value prints no line at all; the name is padded to 8 characters, so the values line
  // up.
  auto field = [](const char* name, const std::string& value) {
    if (!value.empty()) std::printf("  %-8s %s\n", name, shownText(value).c_str());
  };
  field("by-id:", p.byId);
  field("adapter:", portAdapterText(p));
  field("serial:", p.usb.serial);
  field("fix:", text.fix);
  switch (probe) {
    case Probe::notTried:
      break;
    case Probe::answers:
      field("radio:", msg::kPortRadioAnswers);
      break;
    case Probe::silent:
      field("radio:", msg::kPortNoAnswer);
      break;
    case Probe::notOpened:
      field("radio:", msg::kPortNotProbed);
      break;
  }
}

const char* stateWord(PortState state) {
  switch (state) {
    case PortState::free:
      return "free";
    case PortState::busy:
      return "busy";
    case PortState::brltty:
    case PortState::noPermission:
    case PortState::unavailable:
      return "not openable";
    case PortState::missing:
      return "not there";
  }
  // Reached only by a value outside the enumerators; without a default, a compiler can warn when a
  // new state has no word here.
  return "";
}

JsonDocument portJson(const SerialPortInfo& p, const PortStateText& text, Probe probe) {
  // A default JsonDocument is null, so a reader can tell a missing value from text.
  const auto orNull = [](const std::string& s) {
    return s.empty() ? JsonDocument() : JsonDocument(s);
  };
  JsonDocument com = JsonDocument::array();
  // The numbers count from 0 and the names from 1: 0 gives COM1, 1 gives COM2.
  for (int n : p.com) com.push_back("COM" + std::to_string(n + 1));
  JsonDocument radio;
  if (probe == Probe::answers) radio = "answers";
  if (probe == Probe::silent) radio = "no answer";
  if (probe == Probe::notOpened) radio = "not opened";
  return {{"device", p.device},
          {"com", com},
          {"state", stateWord(p.state)},
          {"state_text", text.state},
          {"by_id", orNull(p.byId)},
          {"adapter", orNull(portAdapterText(p))},
          {"serial", orNull(p.usb.serial)},
          {"fix", orNull(text.fix)},
          {"radio", radio}};
}

// The settings file a port's COMn= comes from, for the fix to name: the user's, whose keys win,
// else the system's.
std::string settingsFileOf(const SerialPortInfo& p, const ProgramPaths& paths,
                           const Settings& own) {
  // Without a system file, the user's is the only one to name.
  if (paths.systemSettingsFile.empty()) return paths.settingsFile;
  // One COM number set in the user's own settings is enough; the range check keeps a number beyond
  // the table from being used as an index.
  for (int i : p.com)
    if (i >= 0 && i < int(own.com.size()) && !own.com[std::size_t(i)].empty())
      return paths.settingsFile;
  return paths.systemSettingsFile;
}

}  // namespace

int batchPorts(const BatchEnvironment& env, bool probe, bool json, const std::string& root) {
  PortTable configured;
  for (std::size_t i = 0; i < configured.size(); i++) configured[i] = env.state.settings.com[i];
  SystemPortAccess access;
  const std::vector<SerialPortInfo> ports = surveySerialPorts(root, configured, access);

  // One entry per port either way, so probes[i] below goes with ports[i].
  const std::vector<Probe> probes =
      probe ? probeFreePorts(ports) : std::vector<Probe>(ports.size(), Probe::notTried);
  // Asked before anything is printed: a probe cut short could pass a radio off as silent.
  if (InterruptCatcher::interrupted()) {
    reportError(msg::kInterrupted);
    return batchInterrupted;
  }

  // Read anew from the user's file alone, to tell its COMn= keys from those of the system file.
  const Settings own = readSettings(env.state.paths.settingsFile);
  const auto stateText = [&](const SerialPortInfo& p) {
    return portStateText(p, env.state.settings, settingsFileOf(p, env.state.paths, own));
  };
  if (json) {
    // No ports give an empty array here, where the text output prints a message instead.
    JsonDocument list = JsonDocument::array();
    for (std::size_t i = 0; i < ports.size(); i++)
      list.push_back(portJson(ports[i], stateText(ports[i]), probes[i]));
    return printJson({{"ports", list}}) ? batchOk : batchFailed;
  }
  if (ports.empty()) std::printf("%s\n", msg::kNoPorts);
  for (std::size_t i = 0; i < ports.size(); i++)
    printPort(ports[i], stateText(ports[i]), probes[i]);
  std::fflush(stdout);
  return batchOk;
}

}  // namespace tessaly
