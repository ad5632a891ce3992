/*
 * Leads an operator through a list of radios in rounds of at most one unit per port, then sums up.
 * Transfers, questions and answers go through the functions the caller passes in. After a round, a
 * failed unit may be tried again on its port or skipped, and the ports that are free take the next
 * units in order. This goes on until no unit is left, the operator stops or settings.interrupted
 * says so; the summary then gives both the closing lines and the status.
 */
#include "cli/production_line.h"

#include <cctype>

#include "cli/batch_status.h"

namespace tessaly {
namespace {

enum class State { pending, succeeded, failed };

enum class Answer { go, skip, stop };

// q stops; on a retry s skips; anything else (Enter) goes on.
Answer ask(const OperatorIo& io, const std::string& question) {
  io.say(question);
  std::string line;
  // End of input counts as stop, so a closed standard input cannot keep a failed unit being
  // retried for ever.
  if (!io.readLine(line)) return Answer::stop;
  std::string word;
  for (char c : line)
    if (!std::isspace(static_cast<unsigned char>(c)))
      word += char(std::tolower(static_cast<unsigned char>(c)));
  if (word == "q" || word == "quit") return Answer::stop;
  if (word == "s" || word == "skip") return Answer::skip;
  return Answer::go;
}

// "Truck 7 next (paging_id_code 107)", with several ports "Truck 7 next on COM1 (...)".
std::string nextText(const ProductionUnit& unit, const std::string& port) {
  return unit.name + " next" + (port.empty() ? "" : " on " + port) +
         (unit.shown.empty() ? "" : " (" + unit.shown + ")");
}

}  // namespace

ProductionSummary runProduction(std::vector<ProductionUnit> units,
                                const ProductionSettings& settings, const OperatorIo& io,
                                const RoundWriter& write) {
  const std::size_t portCount = settings.ports.size();
  std::vector<State> state;
  std::vector<UnitOutcome> last(units.size());
  // Units done in an earlier run start as succeeded: no round takes them, but the summary counts
  // them.
  for (const ProductionUnit& u : units) state.push_back(u.done ? State::succeeded : State::pending);
  std::size_t cursor = 0;
  // The next unit no round has taken yet; -1 when the roster is through.
  const auto nextUnit = [&]() -> int {
    while (cursor < units.size() && state[cursor] != State::pending) cursor++;
    if (cursor == units.size()) {
      if (!settings.more) return -1;
      units.push_back(settings.more(units.size()));
      state.push_back(State::pending);
      last.emplace_back();
    }
    // The cursor only moves forward, so a unit is handed out once here; a retry reuses the port's
    // old index instead.
    return int(cursor++);
  };

  ProductionSummary summary;
  std::vector<int> round(portCount, -1);
  // The first round is written at once, with no question asked before it.
  for (int& u : round) u = nextUnit();
  for (;;) {
    bool any = false;
    for (int u : round) any = any || u >= 0;
    if (!any) break;
    const std::vector<UnitOutcome> outcomes = write(round);
    for (std::size_t p = 0; p < portCount; p++) {
      if (round[p] < 0) continue;
      const std::size_t u = std::size_t(round[p]);
      last[u] = p < outcomes.size() ? outcomes[p] : UnitOutcome{};
      const UnitResult r = last[u].result;
      state[u] =
          r == UnitResult::verified || r == UnitResult::written ? State::succeeded : State::failed;
    }
    // Asked after the outcomes are stored, so the round just written still counts in the summary.
    if (settings.interrupted && settings.interrupted()) {
      summary.interrupted = true;
      break;
    }

    // The radios that failed are still on their cables: each may be tried again on its port.
    std::vector<int> next(portCount, -1);
    for (std::size_t p = 0; p < portCount && !summary.stopped; p++) {
      if (round[p] < 0 || state[std::size_t(round[p])] != State::failed) continue;
      const std::string& name = units[std::size_t(round[p])].name;
      const std::string where = portCount > 1 ? name + " on " + settings.ports[p] + ": " : "";
      const Answer a = ask(io, where + "Enter to try " + name + " again, s to skip, q to stop");
      if (a == Answer::stop) summary.stopped = true;
      // A skipped unit stays failed and leaves next[p] at -1, so its port takes a new unit below.
      if (a == Answer::go) next[p] = round[p];
    }
    if (summary.stopped) break;
    std::string fresh;
    std::size_t freshCount = 0;
    for (std::size_t p = 0; p < portCount; p++) {
      // A port with a retry keeps it; any other takes the next unit, or stays at -1 when there is
      // none. With port 0 retrying unit 3 and port 1 free, next becomes {3, 4} if unit 4 is up.
      if (next[p] >= 0 || (next[p] = nextUnit()) < 0) continue;
      const ProductionUnit& unit = units[std::size_t(next[p])];
      fresh += (freshCount++ ? ", " : "") +
               nextText(unit, portCount > 1 ? settings.ports[p] : std::string());
    }
    if (freshCount) {
      const Answer a = ask(io, fresh + ": put the radio" + (freshCount > 1 ? "s" : "") +
                                   " in clone mode and press Enter; q and Enter to stop");
      if (a == Answer::stop) {
        summary.stopped = true;
        break;
      }
    }
    round = next;
  }

  for (std::size_t u = 0; u < units.size(); u++) {
    // Without a fixed list, a pending unit is only a number that was offered and not written, so
    // it is not counted; from a roster it goes to left.
    if (settings.more && state[u] == State::pending) continue;
    summary.total++;
    if (state[u] == State::succeeded) {
      summary.succeeded++;
    } else if (state[u] == State::pending) {
      summary.left.push_back(units[u].name);
    } else if (last[u].result == UnitResult::notVerified) {
      summary.notVerified.push_back(units[u].name);
    } else {
      summary.failed.emplace_back(units[u].name, last[u].message);
    }
  }
  return summary;
}

std::vector<std::string> summaryLines(const ProductionSummary& s, bool verify) {
  std::vector<std::string> lines = {std::to_string(s.succeeded) + " of " + std::to_string(s.total) +
                                    " units written" + (verify ? " and verified" : "")};
  for (const auto& [unit, message] : s.failed)
    lines.push_back("failed: " + unit + (message.empty() ? "" : ": " + message));
  for (const std::string& unit : s.notVerified) lines.push_back("not verified: " + unit);
  if (!s.left.empty()) {
    std::string left = "left: ";
    for (std::size_t i = 0; i < s.left.size(); i++) left += (i ? ", " : "") + s.left[i];
    lines.push_back(left);
  }
  return lines;
}

// A failure outranks a missing verification. Units left over do not change the status.
int summaryStatus(const ProductionSummary& s) {
  if (!s.failed.empty()) return batchFailed;
  if (!s.notVerified.empty()) return batchNotVerified;
  return batchOk;
}

}  // namespace tessaly
