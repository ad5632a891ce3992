/*
 * Pairs form controls with channel fields and asks the not-set-up rule about what each control
 * shows at that moment. Nothing shown is cached, so an answer holds only until the user edits
 * again.
 */
#include "forms/channel_fields.h"

#include "controls/cluster.h"
#include "controls/frequency_input_line.h"
#include "controls/input_line.h"
#include "controls/select_text.h"

namespace fc = finalcut;

namespace tessaly {
namespace {

// The frequency line is tried before the plain text line, so a control that is both gives its
// number. An unknown kind gives an empty ShownValue.
ShownValue shownValue(fc::FWidget* control) {
  ShownValue shown;
  if (auto* line = dynamic_cast<TFrequencyInputLine*>(control)) {
    double mhz = 0.0;
    if (line->getValue(mhz)) shown.frequency = mhz;
  } else if (auto* selector = dynamic_cast<TSelectText*>(control)) {
    shown.number = selector->index();
  } else if (auto* boxes = dynamic_cast<TCluster*>(control)) {
    shown.number = boxes->value();
  } else if (auto* text = dynamic_cast<TInputLine*>(control)) {
    shown.text = text->text();
  }
  return shown;
}

}  // namespace

// Only the address is kept: the control must outlive this object, and the order of calls is the
// order of checking.
void TChannelFields::add(fc::FWidget& control, ChannelField field) {
  entries_.push_back(Entry{&control, field});
}

bool TChannelFields::allowed(const Entry& e) {
  return allowedWhileNotSetUp(e.field, shownValue(e.control));
}

bool TChannelFields::allowed(const fc::FWidget* control) const {
  for (const Entry& e : entries_)
    if (e.control == control) return allowed(e);
  return true;
}

fc::FWidget* TChannelFields::firstRefused() const {
  for (const Entry& e : entries_)
    if (!allowed(e)) return e.control;
  return nullptr;
}

}  // namespace tessaly
