#pragma once
// Texts of the batch jobs that the shared message list does not hold: the screen shows them in
// the About box, the transfer dialog and the printer prompt.
namespace tessaly {
namespace batchtext {

constexpr const char kProgramName[] = "ZQ481V/U Tessaly";
constexpr const char kVersion[] = "Version 1.00";

constexpr const char kWriting[] = "Writing in data.";
constexpr const char kReading[] = "Reading out data.";
constexpr const char kWriteDone[] = "Completed writing in.";
constexpr const char kReadDone[] = "Completed reading out.";

constexpr const char kDeviceAccessError[] = "Device access error";

}  // namespace batchtext
}  // namespace tessaly
