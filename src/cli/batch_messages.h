#pragma once
// The texts the full-screen program shows, for the batch jobs that meet the same situations.
namespace tessaly {
namespace batchtext {

constexpr const char kProgramName[] = "ZQ481V/U Tessaly";
constexpr const char kVersion[] = "Version 1.00";

constexpr const char kCannotOpen[] = "Unable to open file.";
constexpr const char kCannotRead[] = "Unable to read out file.";
constexpr const char kCannotWrite[] = "Unable to write in file.";
constexpr const char kWrongModel[] = "Unusable file. Model/Version dose not correspond.";

constexpr const char kPortProblem[] =
    "There is problem with the communication port.\nUnable to transfer data.";
constexpr const char kWriteFailed[] = "Failed to write in. Try again.";
constexpr const char kReadFailed[] = "Failed to read out. Try again.";
constexpr const char kConvertNg[] = "Convert NG!";
constexpr const char kCloningRxNotSet[] =
    "Cloning RX Frequency is no set up.\nSet up RX Frequency of the cloning channel.";
constexpr const char kOutOfMemory[] = "Out of memory.";

constexpr const char kWriting[] = "Writing in data.";
constexpr const char kReading[] = "Reading out data.";
constexpr const char kWriteDone[] = "Completed writing in.";
constexpr const char kReadDone[] = "Completed reading out.";

constexpr const char kDeviceAccessError[] = "Device access error";

}  // namespace batchtext
}  // namespace tessaly
