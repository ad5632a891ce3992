/*
 * Runs a table of shown values through allowedWhileNotSetUp and compares each verdict with the
 * expected one. The small helpers build a ShownValue with just the member that matters for the
 * field set and the rest neutral, so a row reads as a field, a value and an answer. One test walks
 * the table and names the failing row, since all rows share a single assertion.
 */
#include "controls_core/channel_rule.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

// allowed is true just for the value the field has when blank, which is not always 0: rfIf and
// channelSeparation are blank at 1.
struct Case {
  ChannelField field;
  ShownValue shown;
  bool allowed;
};

ShownValue number(int n) { return ShownValue{n, std::nullopt, {}}; }
// An absent frequency stands for unreadable text and is refused, unlike 0.0, which is the blank
// value.
ShownValue mhz(std::optional<double> f) { return ShownValue{0, f, {}}; }
ShownValue text(const char* t) { return ShownValue{0, std::nullopt, t}; }

// Each kind of field, on its blank value and beside it.
const Case kCases[] = {
    {ChannelField::txFrequency, mhz(0.0), true},
    {ChannelField::txFrequency, mhz(145.0125), false},
    {ChannelField::txFrequency, mhz(std::nullopt), false},  // text that does not read
    {ChannelField::txChannelStep, number(0), true},
    {ChannelField::txChannelStep, number(3), false},
    {ChannelField::rfIf, number(1), true},
    {ChannelField::rfIf, number(0), false},
    {ChannelField::channelSeparation, number(1), true},
    {ChannelField::channelSeparation, number(0), false},
    {ChannelField::rxToneType, number(0), true},
    {ChannelField::rxToneType, number(2), false},
    {ChannelField::txToneType, number(1), false},
    {ChannelField::toneLockout, number(2), false},
    {ChannelField::aniTransmitSequence, number(1), false},
    {ChannelField::selectiveCallType, number(0), true},
    {ChannelField::selectiveCallType, number(2), false},
    {ChannelField::busyLockout, number(0), true},
    {ChannelField::busyLockout, number(1), false},
    {ChannelField::scanMemory, number(1), false},
    {ChannelField::priorityChannel, number(1), false},
    {ChannelField::mpuClockShift, number(0), true},
    {ChannelField::mpuClockShift, number(1), false},
    {ChannelField::codeSquelchNo, text("000"), true},
    {ChannelField::codeSquelchNo, text("123"), false},
    {ChannelField::codeSquelchNo, text(""), false},
};

TEST(ChannelRule, AChannelWithoutRxFrequencyKeepsItsFieldsBlank) {
  for (const Case& c : kCases)
    EXPECT_EQ(allowedWhileNotSetUp(c.field, c.shown), c.allowed)
        << "field " << int(c.field) << " number " << c.shown.number << " text \"" << c.shown.text
        << "\"";
}

}  // namespace
}  // namespace tessaly
