/*
 * Holds the fixed texts of the transfer windows, with line breaks placed by hand as \n.
 */
#pragma once
// What the transfer windows show in their message area.
namespace tessaly {

// The adjacent literals join into one string. It differs from kReadInstructions only in the last
// line, so a change to the cable or key steps has to be made in both.
constexpr const char kWriteInstructions[] =
    "1.Connect the KVE cable.\nThe full key version:\n"
    "  Press the [MONI]+[LAMP]keys down while turning on the radio.\nThe simple key version:\n"
    "  Press the [MONI]+[SCAN]keys down while turning on the radio.\n"
    "2.Writing in data will start when you select [OK].";
constexpr const char kReadInstructions[] =
    "1.Connect the KVE cable.\nThe full key version:\n"
    "  Press the [MONI]+[LAMP]keys down while turning on the radio.\nThe simple key version:\n"
    "  Press the [MONI]+[SCAN]keys down while turning on the radio.\n"
    "2.Reading out data will start when you select [OK].";
constexpr const char kWriting[] = "Writing in data.";
constexpr const char kReading[] = "Reading out data.";
constexpr const char kWriteComplete[] = "Completed writing in.\n Write in another radio?";
constexpr const char kReadComplete[] = "Completed reading out.";

}  // namespace tessaly
