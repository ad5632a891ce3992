#pragma once
// Reading and writing the files of the batch jobs, with the full-screen program's messages.
#include <string>
#include <vector>

#include "data/kve_data.h"
#include "image/radio_image.h"
#include "text/config_import.h"

namespace tessaly {

// "Unable to open file." with the reason in parentheses where one can be found: "No such file or
// directory", "is a directory", "is write-protected", ...
std::string cannotReadText(const std::string& path);
std::string cannotWriteText(const std::string& path);
// Before a job that cannot be undone: false, with the reason reported, when path can be seen
// now not to be savable (its folder missing or closed, a folder in its place, write-protected).
bool checkSavable(const std::string& path);

// "-", the name of standard input for every file a job reads.
bool isStandardInput(const std::string& path);
// What messages call path: "standard input" for "-".
std::string shownName(const std::string& path);

// At most limit + 1 bytes of a regular file, so that a longer one shows as too long without
// being read whole. A pipe, a device or a folder is refused before it can block: the failure is
// reported and false given. "-" reads standard input, whatever it is, until its end or limit.
bool readInputFile(const std::string& path, std::size_t limit, std::string& bytes);

// "not a radio memory image": how long an image is, and how long this file is (size bytes
// were read; beyond limit, it is only known to be longer).
void reportNotAnImage(const std::string& path, std::size_t size, std::size_t limit);

// Reads a data file ("-": standard input) into data (a fresh object) without a word: false with
// the reason in data.resultCode (kveCannotOpen also when standard input cannot be read).
bool readDataFile(const std::string& path, TKVEData& data);
// The same, reporting the failure.
bool loadDataFile(const std::string& path, TKVEData& data);
// Writes data to path, replacing it only once complete; "-" writes to standard output. After a
// signal to stop (SIGINT, SIGTERM, SIGHUP), nothing is saved and the job says so.
bool saveDataFile(const std::string& path, const TKVEData& data);
// The same for any bytes (an image, a report).
bool saveBytes(const std::string& path, const std::string& bytes);

// Reads a data file and builds the image a radio is written with; reports the failure. data,
// when given, receives the file's configuration.
bool imageFromDataFile(const std::string& path, RadioImage& image, TKVEData* data = nullptr);

// A configuration from an image, as Read from Radio makes it: base's records reset first, so
// that what the image does not carry has its factory value. Reports the failure.
bool configurationFromImage(const RadioImage& image, TKVEData& base);

// The problems of a text, one line each on standard error: "PATH:LINE: text".
void reportTextProblems(const std::string& path, const std::vector<TextProblem>& problems);

}  // namespace tessaly
