#pragma once
// The controls of a channel form that the not-set-up rule speaks of, in the order a channel
// being stored is checked; each control is asked what it shows.
#include <final/final.h>

#include <vector>

#include "controls_core/channel_rule.h"

namespace tessaly {

class TChannelFields {
 public:
  void add(finalcut::FWidget& control, ChannelField field);

  // True when the control may show what it shows while the channel's RX Frequency is not set
  // up; controls the rule does not name may show anything.
  bool allowed(const finalcut::FWidget* control) const;
  // The first control that may not, or nullptr.
  finalcut::FWidget* firstRefused() const;

 private:
  struct Entry {
    finalcut::FWidget* control;
    ChannelField field;
  };
  static bool allowed(const Entry& e);
  std::vector<Entry> entries_;
};

}  // namespace tessaly
