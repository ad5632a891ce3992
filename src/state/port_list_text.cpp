/*
 * Turns what is known about a serial port into short texts: its state with a remedy, its adapter
 * and its COM names. Each function builds its answer from its arguments alone, and an empty string
 * stands for nothing to say.
 */
#include "state/port_list_text.h"

#include <cstring>

#include "messages/messages.h"

namespace tessaly {
namespace {

// Each argument replaces the first %s still in the text, so a must not itself contain %s when b is
// used.
std::string withArgs(const char* text, const std::string& a, const std::string& b = "") {
  std::string s = text;
  for (const std::string* arg : {&a, &b}) {
    const auto at = s.find("%s");
    if (at == std::string::npos) break;
    s.replace(at, 2, *arg);
  }
  return s;
}

// Gives " (minicom, pid 4242; pid 77)" when the second program's name is unknown. The leading
// space lets callers append it directly.
std::string holderText(const std::vector<PortHolder>& holders) {
  std::string s;
  for (const PortHolder& h : holders) {
    if (!s.empty()) s += "; ";
    s += (h.program.empty() ? "" : h.program + ", ") + "pid " + std::to_string(h.pid);
  }
  return s.empty() ? s : " (" + s + ")";
}

}  // namespace

PortStateText portStateText(const SerialPortInfo& p, const Settings& settings,
                            const std::string& settingsFile) {
  switch (p.state) {
    case PortState::free:
      return {msg::kPortFree, ""};
    case PortState::busy:
      return {msg::kPortListBusy + holderText(p.holders), msg::kPortBusyFix};
    case PortState::brltty:
      return {msg::kPortBrltty + holderText(p.holders), msg::kPortBrlttyFix};
    case PortState::noPermission:
      // Joining a group helps only if the group is known and the session lacks it; otherwise the
      // advice is to look at the device's permissions.
      if (p.group.empty() || p.sessionInGroup)
        return {msg::kPortNoPermission, withArgs(msg::kPortNoPermissionFix, p.device)};
      if (p.groupListsUser) return {msg::kPortGroupPending + p.group, msg::kPortGroupPendingFix};
      return {msg::kPortNotInGroup + p.group, withArgs(msg::kPortNotInGroupFix, p.group)};
    case PortState::unavailable:
      return {msg::kPortUnavailable + std::string(std::strerror(p.error)), ""};
    case PortState::missing:
      // Only a port named by a filled-in COMn line can be corrected in the settings; index 0 is
      // reported as "COM1=".
      for (int i : p.com)
        if (i >= 0 && i < int(settings.com.size()) && !settings.com[std::size_t(i)].empty())
          return {msg::kPortMissing, withArgs(msg::kPortMissingFix,
                                              "COM" + std::to_string(i + 1) + "=", settingsFile)};
      return {msg::kPortMissing, ""};
  }
  return {};
}

std::string portAdapterText(const SerialPortInfo& p) {
  std::string s;
  if (p.isUsb) {
    s = p.usb.manufacturer;
    if (!p.usb.product.empty()) s += (s.empty() ? "" : " ") + p.usb.product;
    const std::string id = p.usb.vendorId + ":" + p.usb.productId;
    // Without maker and product names the ids stand alone, with no brackets.
    s += s.empty() ? id : " (" + id + ")";
  }
  if (!p.driver.empty()) s += (s.empty() ? "" : ", ") + std::string("driver ") + p.driver;
  return s;
}

std::string portComText(const SerialPortInfo& p) {
  std::string s;
  for (int i : p.com) s += (s.empty() ? "" : ", ") + std::string("COM") + std::to_string(i + 1);
  return s;
}

}  // namespace tessaly
