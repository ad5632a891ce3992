/*
 * Keeps the display texts in constant arrays and wraps each in a ValueList that carries its
 * length. A position in an array is the value that selectors and records hold, so reordering or
 * inserting texts changes the meaning of stored data. The numeric tables at the end run parallel
 * to the DCS and CTCSS texts: one index gives both the text and its number. toneCodeList picks the
 * code list that belongs to a tone type.
 */
#include "data/value_lists.h"

namespace tessaly {
namespace {

const char* const onOff[] = {"Disable", "Enable"};
// Invert comes first, so a zero means Invert here, not "off" as in the lists that begin with
// Disable.
const char* const dcsPolarity[] = {"Invert", "Normal"};
// Same order as kChannelStep10Hz: index 1 is "6.25kHz" here and 625 there.
const char* const channelStep[] = {"5.00kHz", "6.25kHz", "10.0kHz", "12.5kHz"};
const char* const rfIf[] = {"Lower", "Upper"};
const char* const channelSeparation[] = {"Narrow", "Wide"};
// The order must match the ToneType values, since toneCodeList switches on them.
const char* const toneType[] = {"Disable", "DCS", "CTCSS"};
// Only index 0 is valid; a code left over from another list, such as 30, gives nullptr from at().
const char* const noTone[] = {"Tone off"};
// Kept as text so that the leading zeros show. Entries must stay in step with dcsCodeValue.
const char* const dcsCode[] = {
    "023", "025", "026", "031", "032", "036", "043", "047", "051", "053", "054", "065", "071",
    "072", "073", "074", "114", "115", "116", "122", "125", "131", "132", "134", "143", "145",
    "152", "155", "156", "162", "165", "172", "174", "205", "212", "223", "225", "226", "243",
    "244", "245", "246", "251", "252", "255", "261", "263", "265", "266", "271", "274", "306",
    "311", "315", "325", "331", "332", "343", "346", "351", "356", "364", "365", "371", "411",
    "412", "413", "423", "431", "432", "445", "446", "452", "454", "455", "462", "464", "465",
    "466", "503", "506", "516", "523", "526", "532", "546", "565", "606", "612", "624", "627",
    "631", "632", "654", "662", "664", "703", "712", "723", "731", "732", "734", "743", "754"};
// The gaps between tones vary (2.4 Hz, then 2.5 Hz at the start), so the tone cannot be computed
// from the index and has to be looked up.
const char* const ctcssTone[] = {
    "67.0Hz",  "69.4Hz",  "71.9Hz",  "74.4Hz",  "77.0Hz",  "79.7Hz",  "82.5Hz",  "85.4Hz",
    "88.5Hz",  "91.5Hz",  "94.8Hz",  "97.4Hz",  "100.0Hz", "103.5Hz", "107.2Hz", "110.9Hz",
    "114.8Hz", "118.8Hz", "123.0Hz", "127.3Hz", "131.8Hz", "136.5Hz", "141.3Hz", "146.2Hz",
    "151.4Hz", "156.7Hz", "159.8Hz", "162.2Hz", "165.5Hz", "167.9Hz", "171.3Hz", "173.8Hz",
    "177.3Hz", "179.9Hz", "183.5Hz", "186.2Hz", "189.9Hz", "192.8Hz", "196.6Hz", "199.5Hz",
    "203.5Hz", "206.5Hz", "210.7Hz", "218.1Hz", "225.7Hz", "229.1Hz", "233.6Hz", "241.8Hz",
    "250.3Hz", "254.1Hz"};
const char* const toneLockout[] = {"Disable", "Correct", "Incorrect"};
const char* const aniTransmitSequence[] = {"ANI Off", "PTT On", "PTT Off", "PTT On/Off"};
const char* const selectiveCallType[] = {"Disable", "Paging", "Code Squelch"};
const char* const txTimeoutTimer[] = {"Disable", "Reset", "Continuous"};
// After Disable, entry i stands for i half seconds: index 3 is 1.5sec and index 60, the last, is
// 30.0sec.
const char* const txInhibitTimer[] = {
    "Disable", "0.5sec",  "1.0sec",  "1.5sec",  "2.0sec",  "2.5sec",  "3.0sec",  "3.5sec",
    "4.0sec",  "4.5sec",  "5.0sec",  "5.5sec",  "6.0sec",  "6.5sec",  "7.0sec",  "7.5sec",
    "8.0sec",  "8.5sec",  "9.0sec",  "9.5sec",  "10.0sec", "10.5sec", "11.0sec", "11.5sec",
    "12.0sec", "12.5sec", "13.0sec", "13.5sec", "14.0sec", "14.5sec", "15.0sec", "15.5sec",
    "16.0sec", "16.5sec", "17.0sec", "17.5sec", "18.0sec", "18.5sec", "19.0sec", "19.5sec",
    "20.0sec", "20.5sec", "21.0sec", "21.5sec", "22.0sec", "22.5sec", "23.0sec", "23.5sec",
    "24.0sec", "24.5sec", "25.0sec", "25.5sec", "26.0sec", "26.5sec", "27.0sec", "27.5sec",
    "28.0sec", "28.5sec", "29.0sec", "29.5sec", "30.0sec"};
const char* const talkAroundType[] = {"Talk Around", "Reverse"};
const char* const txHoldTime[] = {"Disable", "300msec", "500msec", "800msec"};
// Three states, so this value must not be handled as an on/off flag.
const char* const otak[] = {"Disable", "Enable", "Killed"};

// Taking the array by reference lets the compiler deduce N, so the count follows the initializer;
// a bare pointer would not compile.
template <std::size_t N>
constexpr ValueList list(const char* const (&items)[N]) {
  return ValueList{items, static_cast<int>(N)};
}

// Hold the text counts to the sizes that the header promises. The two numeric tables have fixed
// sizes and would fill up with zeros if an entry were dropped, so change text and number together.
static_assert(sizeof(dcsCode) / sizeof(dcsCode[0]) == 104);
static_assert(sizeof(ctcssTone) / sizeof(ctcssTone[0]) == 50);
static_assert(sizeof(txInhibitTimer) / sizeof(txInhibitTimer[0]) == 61);

}  // namespace

// The header's extern declarations give these constants external linkage. Their initializers are
// constant expressions, so the lists are ready before any code runs at startup.
const ValueList onOffList = list(onOff);
const ValueList dcsPolarityList = list(dcsPolarity);
const ValueList channelStepList = list(channelStep);
const ValueList rfIfList = list(rfIf);
const ValueList channelSeparationList = list(channelSeparation);
const ValueList toneTypeList = list(toneType);
const ValueList noToneList = list(noTone);
const ValueList dcsCodeList = list(dcsCode);
const ValueList ctcssToneList = list(ctcssTone);
const ValueList toneLockoutList = list(toneLockout);
const ValueList aniTransmitSequenceList = list(aniTransmitSequence);
const ValueList selectiveCallTypeList = list(selectiveCallType);
const ValueList txTimeoutTimerList = list(txTimeoutTimer);
const ValueList txInhibitTimerList = list(txInhibitTimer);
const ValueList talkAroundTypeList = list(talkAroundType);
const ValueList txHoldTimeList = list(txHoldTime);
const ValueList otakList = list(otak);

// Returns a reference to a list that lasts as long as the program, so callers may keep it. Type 2
// gives the CTCSS list; 7 or -1 gives the single "Tone off" entry.
const ValueList& toneCodeList(int type) {
  switch (type) {
    case kToneDcs:
      return dcsCodeList;
    case kToneCtcss:
      return ctcssToneList;
    default:
      return noToneList;
  }
}

// Written without leading zeros because C++ would read 023 as octal, which is 19. The digits are
// still octal ones: whoever needs the code's true value must convert it, 23 becoming 2 * 8 + 3 =
// 19.
const int dcsCodeValue[104] = {
    23,  25,  26,  31,  32,  36,  43,  47,  51,  53,  54,  65,  71,  72,  73,  74,  114, 115,
    116, 122, 125, 131, 132, 134, 143, 145, 152, 155, 156, 162, 165, 172, 174, 205, 212, 223,
    225, 226, 243, 244, 245, 246, 251, 252, 255, 261, 263, 265, 266, 271, 274, 306, 311, 315,
    325, 331, 332, 343, 346, 351, 356, 364, 365, 371, 411, 412, 413, 423, 431, 432, 445, 446,
    452, 454, 455, 462, 464, 465, 466, 503, 506, 516, 523, 526, 532, 546, 565, 606, 612, 624,
    627, 631, 632, 654, 662, 664, 703, 712, 723, 731, 732, 734, 743, 754};
// Whole tenths let tones be compared exactly, without floating-point rounding. Index 12 is 1000
// here and "100.0Hz" in the text table.
const int ctcssToneTenths[50] = {670,  694,  719,  744,  770,  797,  825,  854,  885,  915,
                                 948,  974,  1000, 1035, 1072, 1109, 1148, 1188, 1230, 1273,
                                 1318, 1365, 1413, 1462, 1514, 1567, 1598, 1622, 1655, 1679,
                                 1713, 1738, 1773, 1799, 1835, 1862, 1899, 1928, 1966, 1995,
                                 2035, 2065, 2107, 2181, 2257, 2291, 2336, 2418, 2503, 2541};

}  // namespace tessaly
